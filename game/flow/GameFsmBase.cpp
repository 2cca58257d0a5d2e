#include "game/flow/GameFsmBase.h"

#include "game/flow/GameFsm.h"

bool GameFsmBase::NotState() const { return SelfState != GameFsm::CurEGameState(); }

void GameFsmBase::onStateEnter(engine::Animator& animator) {
  CacheOwner(animator);
  if (!This) This = animator.node().getComponent<GameFsm>();
  GameFsm::SetCurEGameState(SelfState);
  OnEnter();
}

void GameFsmBase::onStateUpdate(engine::Animator&) { OnUpdate(); }
void GameFsmBase::onStateExit(engine::Animator&) { OnExit(); }
