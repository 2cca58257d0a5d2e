/*
 * Sets up the hub on entry and closes its gate on exit. The loading cover is hidden last, after
 * the hub event, the camera changes and the music have been sent.
 */
#include "game/flow/GameFsmEnterRefuges.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/camera/AimCamera.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/flow/FlowEvents.h"
#include "game/pool/PoolEvents.h"
#include "game/refuge/RefugeEvents.h"
#include "game/ui/UILoading.h"

void GameFsmEnterRefuges::OnEnter() {
  // A function-local static, so the time since start is logged for the first hub entry of the run
  // only.
  static bool first = true;
  if (first) {
    first = false;
    engine::Log::info("Boot", "hub entered after ", static_cast<int>(engine::Engine::millisSinceStart()), " ms");
  }
  EventSystemEx::Send<EGameEvent::GameFsmRefuges>();
  AdsMediationMsg::SetBanner(true);
  EventSystemEx::Send<EGameEvent::MainCameraChangeMask>(EventInt(static_cast<int32_t>(GameLayer::CameraRefuge)));
  AimCamera::SetMainCameraField(0.1f, -1.f);
  EventSystemEx::Send<EGameEvent::PlayMusic>(EventString("Refuge"));
  UILoading::HideLoading();
}

void GameFsmEnterRefuges::OnExit() {
  // Takes back the 0.1 set on entry.
  AimCamera::SetMainCameraField(0.f, -1.f);
  EventSystemEx::Send<EGameEvent::RefugeCloseGate>();
}
