/*
 * Turns script text into a frame-sorted list of input events and hands them out one frame at a
 * time. load checks the file and passes its whole text to parse, which reduces each line to words,
 * works out its frame and appends the command's events; the first bad line ends parsing with no
 * script. Tap, key and drag also add events on later frames, so the list is sorted at the end, and
 * the replay cursor relies on that order.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Keys.h"

namespace engine {
namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The number must fill the whole word: "0.5x" stops short of the end and fails. NaN fails too,
// since it compares false with both bounds.
bool parseFraction(const std::string& s, float& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && out >= 0.f && out <= 1.f;
}

// from_chars accepts a minus sign but no plus, so callers check for negatives themselves and strip
// the '+' of a relative frame first.
bool parseInt(const std::string& s, int64_t& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  int64_t previousFrame = 0;
  auto fail = [&](const std::string& why) {
    error = source + ":" + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  auto add = [&script](int64_t frame, InputEvent e) { script._entries.push_back({frame, e}); };
  while (std::getline(in, line)) {
    ++lineNo;
    // A UTF-8 byte-order mark some editors put before the first line.
    if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::vector<std::string> w = splitWords(line);
    if (w.empty()) continue;
    if (w.size() < 2) return fail("expected a frame number and a command");

    int64_t frame = 0;
    if (w[0][0] == '+') {
      int64_t rel = 0;
      if (!parseInt(w[0].substr(1), rel) || rel < 0) return fail("bad relative frame '" + w[0] + "'");
      // Compared by subtraction so a huge offset cannot overflow the sum; previousFrame never
      // exceeds kMaxFrame, so the right side is never negative.
      if (rel > kMaxFrame - previousFrame)
        return fail("frame " + w[0] + " is past the last frame a script may use (" + std::to_string(kMaxFrame) + ")");
      frame = previousFrame + rel;
    } else if (!parseInt(w[0], frame)) {
      return fail("bad frame number '" + w[0] + "'");
    }
    // Also catches "+0" on the first command, where previousFrame is still 0. Later, "+0" means
    // the same frame as the command before.
    if (frame < 1) return fail("frames count from 1");
    if (frame > kMaxFrame) return fail("frame " + w[0] + " is past the last frame a script may use (" + std::to_string(kMaxFrame) + ")");
    // Relative frames count from the previous command's own frame, not its last event: after "10
    // drag" over 5 frames, "+1" is frame 11, though the release falls on 16.
    previousFrame = frame;

    const std::string& cmd = w[1];
    const size_t argc = w.size() - 2;
    // Neither helper checks bounds, so argc must be tested before calling them.
    auto point = [&](size_t i, Vec2& p) { return parseFraction(w[2 + i], p.x) && parseFraction(w[3 + i], p.y); };
    auto pointerId = [&](size_t i, int& id) {
      int64_t v = 0;
      if (!parseInt(w[2 + i], v) || v < 0 || v > 64) return false;
      id = static_cast<int>(v);
      return true;
    };

    if (cmd == "press" || cmd == "move") {
      Vec2 p;
      int id = 0;
      if ((argc != 2 && argc != 3) || !point(0, p)) return fail(cmd + " needs X Y (fractions 0..1) and an optional touch id");
      if (argc == 3 && !pointerId(2, id)) return fail("bad touch id '" + w[4] + "'");
      add(frame, cmd == "press" ? InputEvent::press(id, p) : InputEvent::move(id, p));
    } else if (cmd == "release") {
      // A typed fraction cannot be negative, so -1 is free as a marker, and eventsForFrame passes
      // it on unscaled. One argument is an id, two are a point, three are both.
      Vec2 p(-1.f);  // negative: where the touch is
      int id = 0;
      if (argc == 1) {
        if (!pointerId(0, id)) return fail("bad touch id '" + w[2] + "'");
      } else if (argc == 2 || argc == 3) {
        if (!point(0, p)) return fail("release takes X Y as fractions 0..1");
        if (argc == 3 && !pointerId(2, id)) return fail("bad touch id '" + w[4] + "'");
      } else if (argc != 0) {
        return fail("release takes [X Y] [ID]");
      }
      add(frame, InputEvent::release(id, p));
    } else if (cmd == "tap") {
      Vec2 p;
      if (argc != 2 || !point(0, p)) return fail("tap needs X Y (fractions 0..1)");
      add(frame, InputEvent::press(0, p));
      add(frame + 1, InputEvent::release(0, p));
    } else if (cmd == "drag") {
      Vec2 a, b;
      int64_t steps = 0;
      if (argc != 5 || !point(0, a) || !point(2, b) || !parseInt(w[6], steps) || steps < 1 || steps > kMaxDragSteps)
        return fail("drag needs X1 Y1 X2 Y2 FRAMES (frames 1 to " + std::to_string(kMaxDragSteps) + ")");
      // Tested before the loop so one drag cannot overshoot the limit by its whole length; the
      // press and release are counted by the check after the command.
      if (script._entries.size() + static_cast<size_t>(steps) > kMaxEvents)
        return fail("the script has more than " + std::to_string(kMaxEvents) + " events");
      add(frame, InputEvent::press(0, a));
      // With 4 steps from x 0.2 to 0.6, the moves land on 0.3, 0.4, 0.5 and 0.6 in the four frames
      // after the press, and the release follows one frame later.
      for (int64_t i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        add(frame + i, InputEvent::move(0, a + (b - a) * f));
      }
      add(frame + steps + 1, InputEvent::release(0, b));
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
      if (argc < 1) return fail(cmd + " needs a key name");
      std::string name = w[2];
      // Key names may contain spaces, so the remaining words are joined again: "key Left Shift"
      // looks up "Left Shift".
      for (size_t i = 3; i < w.size(); ++i) name += " " + w[i];
      const KeyCode k = Keys::fromName(name);
      if (!k) return fail("unknown key '" + name + "'");
      if (cmd == "keyup") {
        add(frame, InputEvent::keyUp(k));
      } else {
        add(frame, InputEvent::keyDown(k));
        if (cmd == "key") add(frame + 1, InputEvent::keyUp(k));
      }
    } else {
      return fail("unknown command '" + cmd + "'");
    }
    if (script._entries.size() > kMaxEvents) return fail("the script has more than " + std::to_string(kMaxEvents) + " events");
  }
  // The sort must be stable to keep file order within a frame: the release of "5 tap" stays ahead
  // of a press written later for frame 6.
  std::stable_sort(script._entries.begin(), script._entries.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = path + ": cannot read the input script (it does not exist)";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path + ": cannot read the input script (it is not a regular file)";
    return std::nullopt;
  }
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes) {
    error = path + ": the input script is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  // Binary mode leaves line endings as they are; parse drops the '\r' itself.
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": cannot read the input script";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return parse(ss.str(), path, error);
}

// Appends to out without clearing it. Events of skipped frames are dropped, not delivered late.
void InputScript::eventsForFrame(int64_t frame, float width, float height, std::vector<InputEvent>& out) {
  while (_cursor < _entries.size() && _entries[_cursor].frame < frame) ++_cursor;  // frames already gone
  while (_cursor < _entries.size() && _entries[_cursor].frame == frame) {
    InputEvent e = _entries[_cursor++].event;
    // Scales the copy, so the stored entry stays a fraction: (0.5, 0.25) in an 800 x 600 window
    // becomes (400, 150).
    if (e.isPointer() && e.position.x >= 0.f) e.position = Vec2(e.position.x * width, e.position.y * height);
    out.push_back(e);
  }
}

}  // namespace engine
