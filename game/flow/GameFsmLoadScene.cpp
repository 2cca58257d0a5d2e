#include "game/flow/GameFsmLoadScene.h"

#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/flow/GameFsm.h"

void GameFsmLoadScene::OnEnter() {
  EventSystemEx::Send(EGameEvent::MainCameraChangeMask, EventInt(static_cast<int32_t>(GameLayer::MainCameraMask)));
  _requested = false;
}

void GameFsmLoadScene::OnUpdate() {
  if (_requested) return;
  _requested = true;
  GameFsm::LoadStage();
}
