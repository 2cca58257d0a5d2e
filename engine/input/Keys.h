// Keys: names of keyboard keys ("T", "Escape", "F11", "Space", "Left") and their codes.
// Names are SDL's key names and match without regard to case.
#pragma once
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace engine {

class Keys {
 public:
  // The key with this name; 0 when there is none.
  static KeyCode fromName(std::string_view name);
  // The key's name ("T" for SDLK_t); empty for an unknown code.
  static std::string name(KeyCode key);
};

}  // namespace engine
