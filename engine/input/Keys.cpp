/*
 * Translates between key names and codes through SDL, with 0 meaning no key.
 */
#include "engine/input/Keys.h"

#include <SDL.h>

#include <string>

namespace engine {

KeyCode Keys::fromName(std::string_view name) {
  if (name.empty()) return 0;
  // SDL needs a null-terminated string, which a string_view does not promise.
  const std::string n(name);
  const SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
  return k == SDLK_UNKNOWN ? 0 : static_cast<KeyCode>(k);
}

std::string Keys::name(KeyCode key) {
  if (key == 0) return {};
  return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

}  // namespace engine
