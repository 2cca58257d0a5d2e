// FsmBase: common base of the game's animation-state handlers. It caches the animated
// object's node (and animator) the first time its state is entered.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

class FsmBase : public engine::AnimatorStateHandler {
 protected:
  void CacheOwner(engine::Animator& animator) {
    if (!_transform) _transform = &animator.node();
    if (!_animator) _animator = &animator;
  }
  engine::Node* _transform = nullptr;
  engine::Animator* _animator = nullptr;
};
