/*
 * Leads from the finished stage load to the player's first press. OnEnter goes straight to Next
 * when no guide is due; otherwise the GuideFinish handler moves the player and passes Next along
 * as the callback. Next runs BattleEnter directly, or hands it to the gun announcement.
 */
#include "game/flow/GameFsmBattleEnter.h"

#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtGuns.h"
#include "game/data/GameGuideModel.h"
#include "game/data/WeaponModel.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/ui/UILoading.h"
#include "game/ui/UiBattleMain.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiGetWeapon.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
// Only the addresses of these two are used, one per handler, so the two bindings on the same
// object carry different tags.
char kTouchOp;
char kGuideOp;
}  // namespace

void GameFsmBattleEnter::OnCreate() {
  // Made once for the whole run; the touch handler acts only while BattleEnter is current.
  EventSystemEx::Register<EGameEvent::GuideFinish>(EventSystemEx::EventHandler::Bind(this, &kGuideOp, [] {
    GameGuideModel::GuideFinish();
    EventSystemEx::Send<EGameEvent::PlayerMovePos>(EdPlayerMove(MissionModel::PlayerBirthPos(), 0.6f, &GameFsmBattleEnter::Next));
  }));
  EventSystemEx::Register<EGameEvent::SyncTouchState>(EventSystemEx::PayloadHandler::Bind(this, &kTouchOp, [](const EdTouchState& data) {
    // The handler stays registered after the state is left, so without this check each later aim
    // press would call Batting again.
    if (GameFsm::CurEGameState() != EGameFsmState::BattleEnter) return;
    if (data.TouchState == ETouchState::DownAim) GameFsm::Batting();
  }));
}

void GameFsmBattleEnter::OnEnter() {
  EventSystemEx::Send<EGameEvent::SyncUiHeadState>(EventBool(true));
  UILoading::HideLoading();
  if (!GameGuideModel::CheckGuide()) Next();
}

void GameFsmBattleEnter::Next() {
  EventSystemEx::Send<EGameEvent::GameFsmBattleEnter>();
  // A mission that gives a gun announces it first; closing the announcement goes on.
  if (TryGetNewGun())
    UiGetWeapon::OpenUi(&GameFsmBattleEnter::BattleEnter, _newGunData);
  else
    BattleEnter();
}

bool GameFsmBattleEnter::TryGetNewGun() {
  _newGunData = DtGuns::CheckMissionGive(MissionModel::CurMissionId());
  // An owned gun also returns false, but _newGunData still points at it then, so NewGunData()
  // alone does not tell that a gun was just given.
  if (!_newGunData || WeaponModel::CheckWeapon(_newGunData->id)) return false;
  WeaponModel::AddWeapon(_newGunData->id);
  return true;
}

void GameFsmBattleEnter::BattleEnter() {
  UiBattleMain::ShowUi();
  EventSystemEx::Send<EGameEvent::ShowUiMission>();
  EventSystemEx::Send<EGameEvent::RequestSwitchWeapon>(
      EdSwitchWeapon(MissionModel::WeaponId(), EGameFsmState::BattleEnter, [] { EventSystemEx::Send<EGameEvent::WeaponEnterTakOut>(); }));
}
