// PlaySoundScript: an animation-state handler that plays a sound when its state is entered
// (a growl as an attack starts, a clank as a gate swings), through the audio source of the
// animated object.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.h"

namespace engine {
class AudioClip;
}

class PlaySoundScript : public engine::AnimatorStateHandler {
 public:
  explicit PlaySoundScript(std::shared_ptr<const engine::AudioClip> clip) : soundClip(std::move(clip)) {}
  // The clip by its name in the audio library (nullptr plays nothing).
  static std::unique_ptr<PlaySoundScript> Named(const std::string& clipName);
  void onStateEnter(engine::Animator& animator) override;

  std::shared_ptr<const engine::AudioClip> soundClip;
};
