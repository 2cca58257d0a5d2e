#include "game/flow/GameFsmBase.h"

#include "engine/app/Engine.h"
#include "engine/app/Time.h"
#include "game/flow/GameFsm.h"
#include "game/ui/UILoading.h"

namespace {
// A cover that has not come up by then (it fades in over 0.2 s) is not waited for any longer.
constexpr float kMaxCoverWait = 1.f;
}  // namespace

bool GameFsmBase::NotState() const { return SelfState != GameFsm::CurEGameState(); }

void GameFsmBase::onStateEnter(engine::Animator& animator) {
  CacheOwner(animator);
  if (!This) This = animator.node().getComponent<GameFsm>();
  GameFsm::SetCurEGameState(SelfState);
  OnEnter();
}

void GameFsmBase::onStateUpdate(engine::Animator&) { OnUpdate(); }
void GameFsmBase::onStateExit(engine::Animator&) { OnExit(); }

bool GameFsmBase::LoadMayStart(float& waited) {
  const engine::Engine* eng = engine::Engine::instance();
  if (!eng || eng->headless() || UILoading::Hiding()) return true;
  waited += engine::Time::unscaledDeltaTime();
  return waited >= kMaxCoverWait;
}
