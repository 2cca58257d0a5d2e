// InputScript: timed input read from a text file (--input-script) and replayed by frame
// number, the same way in windowed and headless runs. The format is in README.md beside
// this file. Points are fractions of the window (0..1 from the bottom-left corner), turned
// into pixels when replayed so a script works at any window size.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputScript {
 public:
  struct Entry {
    int64_t frame = 0;
    InputEvent event;  // position in fractions of the window
  };

  // Limits that keep a mistyped script from exhausting memory or the frame counter: a frame
  // number past kMaxFrame (about 19 years at 60 frames a second), a drag of more than
  // kMaxDragSteps frames, more than kMaxEvents events or a file above kMaxFileBytes is a bad
  // script.
  static constexpr int64_t kMaxFrame = int64_t(1) << 35;
  static constexpr int64_t kMaxDragSteps = 100000;
  static constexpr size_t kMaxEvents = 1000000;
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // Parses a script; on a bad line returns none and sets `error` to
  // "FILE:LINE: problem". A UTF-8 byte-order mark at the start is skipped.
  static std::optional<InputScript> parse(const std::string& text, const std::string& source, std::string& error);
  // Reads and parses a file; a missing file, a folder or another non-regular file is an error too.
  static std::optional<InputScript> load(const std::string& path, std::string& error);

  // Events of one frame, in file order, with positions scaled to a width x height window.
  // Frames must be asked in increasing order (the script keeps a cursor).
  void eventsForFrame(int64_t frame, float width, float height, std::vector<InputEvent>& out);
  const std::vector<Entry>& entries() const { return _entries; }
  // The last frame that has an event (0 for an empty script).
  int64_t lastFrame() const { return _entries.empty() ? 0 : _entries.back().frame; }

 private:
  std::vector<Entry> _entries;  // sorted by frame, file order within a frame
  size_t _cursor = 0;
};

}  // namespace engine
