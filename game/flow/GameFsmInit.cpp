#include "game/flow/GameFsmInit.h"

#include "game/flow/GameFsm.h"

void GameFsmInit::OnEnter() { _done = false; }

void GameFsmInit::OnUpdate() {
  if (_done) return;
  _done = true;
  GameFsm::EnterRefuge();
}
