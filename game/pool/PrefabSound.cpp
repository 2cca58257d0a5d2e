/*
 * Also gives the sound back when it has no emitter at all.
 */
#include "game/pool/PrefabSound.h"

#include "engine/audio/AudioSource.h"

void PrefabSound::PrefabUpdate() {
  if (!SoundEmitter || !SoundEmitter->isPlaying()) PrefabDestroy();
}
