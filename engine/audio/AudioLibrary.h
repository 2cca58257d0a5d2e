// AudioLibrary: the game's clips by name. A name resolves to "<content>/Sounds/<name>.json"
// (a synthesiser recipe, rendered on first play) or "<content>/Sounds/<name>.wav" (16-bit PCM,
// e.g. the radio voice lines made by tools/). Clips are loaded once and kept; a missing or bad
// clip is a content error logged once, and yields nullptr.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioLibrary {
 public:
  static std::shared_ptr<const AudioClip> get(const std::string& name);
  // Reads a 16-bit PCM WAV file (stereo is mixed down); nullptr and `error` set on failure.
  static std::shared_ptr<const AudioClip> readWav(const std::string& file, const std::string& name, std::string& error);
  // The folder names resolve in; defaults to the running engine's content folder.
  static void setContentDir(std::string dir);
  static void clear();
};

}  // namespace engine
