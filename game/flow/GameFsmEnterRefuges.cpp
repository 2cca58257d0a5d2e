#include "game/flow/GameFsmEnterRefuges.h"

#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"

void GameFsmEnterRefuges::OnEnter() {
  EventSystemEx::Send(EGameEvent::MainCameraChangeMask, EventInt(static_cast<int32_t>(GameLayer::CameraRefuge)));
  EventSystemEx::Send(EGameEvent::GameFsmRefuges);
  EventSystemEx::Send(EGameEvent::PlayMusic, EventString("Refuge"));
}

void GameFsmEnterRefuges::OnExit() { EventSystemEx::Send(EGameEvent::RefugeCloseGate); }
