// Fuzz target: the input-script parser, and the replay of what it accepted over the frames
// it names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto script = engine::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!script) return 0;
  std::vector<engine::InputEvent> events;
  // The frames that have events, in order, as the engine asks for them.
  int64_t previous = 0;
  for (const auto& entry : std::vector<engine::InputScript::Entry>(script->entries())) {
    if (entry.frame == previous) continue;
    previous = entry.frame;
    events.clear();
    script->eventsForFrame(entry.frame, 1280.f, 720.f, events);
  }
  return 0;
}
