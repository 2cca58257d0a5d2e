// PrefabAudio: the base of pooled sounds and music. The template names its clips ("clips":
// [names], resolved by engine::AudioLibrary); each use plays one of them, picked at random.
// Created: the emitter is found or added, not playing, spatial blend 0.8, linear roll-off
// between distances 1 and 100. Enabled: loop from the request, volume 0.6 times the request's
// value (1 for sounds, 0.5 for music, so music sits under the effects), the request's spatial
// blend (0 flat, 1 positioned; a flat sound must not fade with the distance of the audio
// manager's node), then play. Disabled: stop.
#pragma once
#include <memory>
#include <vector>

#include "game/pool/PrefabCreateAudioData.h"
#include "game/pool/PrefabObject.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class PrefabAudio : public PrefabObject {
 public:
  const char* typeName() const override { return "PrefabAudio"; }

  engine::AudioSource* SoundEmitter = nullptr;
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;

  static constexpr float kEmitterVolume = 0.6f;
  static constexpr float kEmitterSpatialBlend = 0.8f;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;

  PrefabCreateAudioData _data;
};
