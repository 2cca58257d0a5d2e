/*
 * Has the battle cleared through events, then calls GameFsm::DispatchExitType once per entry, as
 * soon as LoadMayStart allows it.
 */
#include "game/flow/GameFsmBattleClear.h"

#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolEvents.h"
#include "game/ui/UILoading.h"

void GameFsmBattleClear::OnEnter() {
  UILoading::ShowLoading(ELoadingType::Login, "Battling......", nullptr);
  // The camera arm leaves the weapon before the weapon is parked with the rest of the battle.
  EventSystemEx::Send<EGameEvent::MainCameraExitWeapon>();
  EventSystemEx::Send<EGameEvent::GameFsmBattleClear>();
  EventSystemEx::Send<EGameEvent::GunCameraState>(EventBool(false));
  // Both fields are static and keep the last visit's values, so they are reset before OnUpdate is
  // called here; that call lets a headless run dispatch without waiting for the next update.
  _coverWait = 0.f;
  _dispatched = false;
  OnUpdate();
}

void GameFsmBattleClear::OnUpdate() {
  if (NotState() || _dispatched || !LoadMayStart(_coverWait)) return;
  _dispatched = true;
  GameFsm::DispatchExitType();
}

void GameFsmBattleClear::OnExit() { EventSystemEx::Send<EGameEvent::PlayMusic>(EventString("Refuge")); }
