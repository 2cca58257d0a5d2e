/*
 * Runs the battle screen from events. Awake builds the scope pictures, binds the mission and
 * health parts and finds the pause button; enable makes this the current screen and adds the sight
 * layer for the mission's weapon. After that the game state events show or hide the pause button,
 * the aim events drive the aim group and its small picture, and an explosion shakes the screen's
 * node. The pause button, the aim state and the shake settings are static, so static calls such as
 * TryPause work through the current screen.
 */
#include "game/ui/UiBattleMain.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/MissionModel.h"
#include "game/camera/CameraEvents.h"
#include "game/core/ExtensionMethod.h"
#include "game/data/DtGuns.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/AtlasManager.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/settings/FocusMsg.h"
#include "game/ui/ScopeArt.h"
#include "game/ui/UiBattlePaused.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiMission.h"
#include "game/ui/UiPlayerHp.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponsEvents.h"

void UiBattleMain::ShowUi() { UiManager::AddFunctionFull("pkUiBattleMain"); }

void UiBattleMain::PrefabAwake() {
  PrefabUi::PrefabAwake();
  ScopeArt::Build();
  if (auto* mission = node().getComponentInChildren<UiMission>()) mission->Bind();
  if (auto* hp = node().getComponentInChildren<UiPlayerHp>()) hp->Bind();
  _btPaused = tfPaused ? tfPaused->getComponent<engine::Button>() : nullptr;
  if (_btPaused) _btPaused->addListener([] { UiBattlePaused::ShowUi(); });
  // With no config, or no entry for this screen, the shake keeps its default settings.
  if (LdCenter::LdConfig) {
    auto it = LdCenter::LdConfig->ExplosiveShakes.find(EExplosiveShake::UiBattle);
    if (it != LdCenter::LdConfig->ExplosiveShakes.end()) _explosiveShake = it->second;
  }
}

void UiBattleMain::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _current = this;
  // A lost focus reaches TryPause through this hook, which PrefabDisable takes away again.
  FocusMsg::PauseBattle = [] { TryPause(); };
  _aimFade.kill();
  if (aimCanvasGroup) aimCanvasGroup->setAlpha(0.f);
  // The button stays hidden until the battling event shows it, so TryPause refuses before then.
  SetBtPausedState(false);
  switch (MissionModel::CurWeaponType()) {
    case EWeaponType::Sniper:
    case EWeaponType::Rocket: UiManager::AddFunctionCell("pkUiSightSniper", tfAimRoot, CurGamePrefab); break;
    case EWeaponType::AssaultRifle: UiManager::AddFunctionCell("pkUiSightAssaultRifle", tfAimRoot, CurGamePrefab); break;
    // A weapon type without a sight layer stops here with its number in the message.
    default:
      throw std::out_of_range("UiBattleMain: no scope for weapon type " + std::to_string(static_cast<int>(MissionModel::CurWeaponType())));
  }
}

void UiBattleMain::PrefabEvent() {
  PrefabUi::PrefabEvent();
  AddEventEx<EGameEvent::SyncAimState, &UiBattleMain::EsSyncAimState>(this);
  AddEventEx<EGameEvent::CreateWeaponAimUi, &UiBattleMain::EsCreateWeaponAim>(this);
  AddEvent<EGameEvent::GameFsmBattling, &UiBattleMain::EsBattling>(this);
  AddEvent<EGameEvent::GameFsmBattleEnd, &UiBattleMain::EsBattleEnd>(this);
  AddEvent<EGameEvent::GameFsmBattleClear, &UiBattleMain::EsBattleClear>(this);
  AddEvent<EGameEvent::ExplosiveShake, &UiBattleMain::ExplosiveShake>(this);
}

void UiBattleMain::PrefabDisable() {
  _aimFade.kill();
  // If another screen has already become current, the pointer and the focus hook belong to it and
  // must stay.
  if (_current == this) {
    _current = nullptr;
    FocusMsg::PauseBattle = nullptr;
  }
  PrefabUi::PrefabDisable();
}

bool UiBattleMain::OnBackKey() {
  // The key counts as handled even when TryPause refuses, so the result is ignored.
  TryPause();
  return true;
}

bool UiBattleMain::TryPause() {
  // The button's own state gates the pause, so Esc and a lost focus can't open the page when a
  // press could not.
  if (!_current || !_btPaused || !_btPaused->node().activeInHierarchy() || !_btPaused->interactable()) return false;
  if (GameFsm::CurEGameState() != EGameFsmState::Battling || UiBattlePaused::IsOpen()) return false;
  UiBattlePaused::ShowUi();
  return true;
}

void UiBattleMain::SetBtPausedState(bool state) {
  if (_btPaused) _btPaused->node().setActive(state);
}

void UiBattleMain::EsSyncAimState(const EventBool& data) {
  _weaponAimState = data.Value;
  // A fade still running would pull the alpha against the new one.
  _aimFade.kill();
  if (aimCanvasGroup)
    _aimFade = engine::UiTweens::fade(*aimCanvasGroup, _weaponAimState ? 1.f : 0.f,
                                      _weaponAimState ? WeaponControllerBase::ZoomInTime : WeaponControllerBase::ZoomOutTime);
  if (_btPaused) _btPaused->setInteractable(_weaponAimState);
}

void UiBattleMain::EsCreateWeaponAim(const EventInt& data) {
  const int32_t weaponId = data.Value;
  // An unknown weapon id leaves the previous picture in place.
  if (!imgSmallSight || !DtGuns::Datum().contains(weaponId)) return;
  // Through the atlas manager: it draws the weapon-aim atlas on first use.
  if (const engine::Sprite* sprite =
          AtlasManager::GetSprite(EAtlasType::WeaponAim, "GunSmallSight" + std::to_string(DtGuns::GetTypeI(weaponId))))
    imgSmallSight->setSprite(sprite);
}

void UiBattleMain::EsBattleClear() { UiManager::Remove(this); }

void UiBattleMain::ExplosiveShake() {
  // Without a config the shake lasts 0.4 seconds.
  const float duration = LdCenter::LdConfig ? LdCenter::LdConfig->ExplosiveDuration : 0.4f;
  ExtensionMethod::StartShake(node(), duration, _explosiveShake.StrengthPos, _explosiveShake.StrengthRotation, _explosiveShake.Vibrato);
}
