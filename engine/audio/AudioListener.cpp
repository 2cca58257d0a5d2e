/*
 * Enabling a listener makes it the current one; disabling clears that only if no other has
 * replaced it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioListener::onEnable() { Audio::setListener(this); }

void AudioListener::onDisable() {
  if (Audio::listener() == this) Audio::setListener(nullptr);
}

}  // namespace engine
