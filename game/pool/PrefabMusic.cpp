/*
 * Adds the music channel and forced looping to the base sound.
 */
#include "game/pool/PrefabMusic.h"

#include "engine/audio/AudioSource.h"

void PrefabMusic::PrefabAwake() {
  PrefabAudio::PrefabAwake();
  SoundEmitter->setChannel(engine::AudioChannel::Music);
}

void PrefabMusic::PrefabEnable() {
  PrefabAudio::PrefabEnable();
  // Must follow the base call, which sets looping from the request.
  if (SoundEmitter) SoundEmitter->setLoop(true);
}
