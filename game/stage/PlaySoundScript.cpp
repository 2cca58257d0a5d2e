/*
 * Plays a clip through the animated node's audio source on entering a state; without a clip or a
 * source it does nothing.
 */
#include "game/stage/PlaySoundScript.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"

std::unique_ptr<PlaySoundScript> PlaySoundScript::Named(const std::string& clipName) {
  return std::make_unique<PlaySoundScript>(engine::AudioLibrary::get(clipName));
}

void PlaySoundScript::onStateEnter(engine::Animator& animator) {
  if (!soundClip) return;
  auto* source = animator.node().getComponent<engine::AudioSource>();
  if (!source) return;
  source->setClip(soundClip);
  source->play();
}
