/*
 * Turns a haptic request into rumble on the connected game controllers. Haptics forwards to the
 * one installed backend held in slot(), and SdlRumbleHaptics maps the request to motor strengths.
 */
#include "engine/services/Haptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
std::unique_ptr<HapticsBackend>& slot() {
  static std::unique_ptr<HapticsBackend> b;
  return b;
}
}  // namespace

void SdlRumbleHaptics::playContinuous(float intensity, float sharpness, float seconds) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  const float i = std::clamp(intensity, 0.f, 1.f);
  // Low-frequency motor carries the body of the feel, the high one its sharpness.
  const auto low = static_cast<Uint16>(i * 0xFFFF);
  // Intensity scales this motor too: intensity 0.5 with sharpness 0.5 gives 32767 low and 16383
  // high.
  const auto high = static_cast<Uint16>(i * std::clamp(sharpness, 0.f, 1.f) * 0xFFFF);
  const auto ms = static_cast<Uint32>(std::max(0.f, seconds) * 1000.f);
  for (int j = 0; j < SDL_NumJoysticks(); ++j) {
    if (!SDL_IsGameController(j)) continue;
    // Looks for an already open controller first, as opening it again would raise SDL's reference
    // count.
    SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(j));
    if (!c) c = SDL_GameControllerOpen(j);  // kept open for later requests
    if (c) SDL_GameControllerRumble(c, low, high, ms);
  }
}

void Haptics::setBackend(std::unique_ptr<HapticsBackend> backend) { slot() = std::move(backend); }

void Haptics::playContinuous(float intensity, float sharpness, float seconds) {
  if (slot()) slot()->playContinuous(intensity, sharpness, seconds);
}

}  // namespace engine
