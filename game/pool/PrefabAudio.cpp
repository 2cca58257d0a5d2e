/*
 * Sets up one audio source per pooled object on waking, then configures and plays it afresh at
 * each use from the request's data.
 */
#include "game/pool/PrefabAudio.h"

#include "engine/app/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"

void PrefabAudio::PrefabAwake() {
  SoundEmitter = node().getComponent<engine::AudioSource>();
  if (!SoundEmitter) SoundEmitter = node().addComponent<engine::AudioSource>();
  SoundEmitter->setPlayOnAwake(false);
  SoundEmitter->stop();
  SoundEmitter->setSpatialBlend(kEmitterSpatialBlend);
  SoundEmitter->setDistances(1.f, 100.f);
  // Woken as it is made (under a cover, for a prepared pool): its voice is made now too.
  SoundEmitter->prepareVoice();
}

void PrefabAudio::PrefabEnable() {
  if (!SoundEmitter) return;
  // A template without clips sets a null clip, which also clears the clip of an earlier use.
  SoundEmitter->setClip(clips.empty() ? nullptr : clips[static_cast<size_t>(engine::Random::rangeInt(0, static_cast<int>(clips.size())))]);
  const auto* data = CreateDataAs<PrefabCreateAudioData>();
  // Without audio data the sound plays once at full value. Music with value 0.5 gets a volume of
  // 0.6 * 0.5 = 0.3.
  _data = data ? *data : PrefabCreateAudioData(false, 1.f, kEmitterSpatialBlend);
  SoundEmitter->setLoop(_data.IsLoop);
  SoundEmitter->setVolume(kEmitterVolume * _data.Value);
  SoundEmitter->setSpatialBlend(_data.SpatialBlend);
  SoundEmitter->play();
}

void PrefabAudio::PrefabDisable() {
  if (SoundEmitter) SoundEmitter->stop();
}
