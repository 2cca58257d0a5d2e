/*
 * Runs the menu between battles. Awake wires the buttons, enabling restarts the battle button's
 * motion and refreshes the open functions and the mission card, and showing pops the children in
 * one after another. The ways out to a room or to battle remove the lobby first and then send the
 * event that moves the game on, while settings, shop and tips open without removing it.
 */
#include "game/refuge/UiRefugeLobby.h"

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/DottingMsg.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameDebug.h"
#include "game/data/CreaturesModel.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/pool/AtlasManager.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/refuge/ERefugeBuild.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/UiRedState.h"
#include "game/settings/UiSettingPanel.h"
#include "game/ui/UiCommonCurrency.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiQuitConfirm.h"
#include "game/ui/UiTestShopCanvas.h"
#include "game/weapons/WeaponsEvents.h"

namespace {

// There is no default case, so a compiler that warns about unhandled enum values can point to a
// new mode without a text. Non and unknown values give an empty string.
const char* ModeText(EGameModeType m) {
  switch (m) {
    case EGameModeType::ZombieClear: return "CLEAR ALL ZOMBIES";
    case EGameModeType::ZombieSiege: return "HOLD THE EXITS";
    case EGameModeType::RefugeeSiege: return "GET THE REFUGEES OUT";
    case EGameModeType::RefugeeProtect: return "PROTECT THE REFUGEES";
    case EGameModeType::Non: break;
  }
  return "";
}

const char* WeaponText(EWeaponType w) {
  switch (w) {
    case EWeaponType::Sniper: return "SNIPER RIFLE";
    case EWeaponType::Rocket: return "ROCKET LAUNCHER";
    case EWeaponType::AssaultRifle: return "ASSAULT RIFLE";
    case EWeaponType::HandGun: return "HANDGUN";
  }
  return "";
}

const char* SceneText(ESceneTag t) {
  switch (t) {
    case ESceneTag::S1: return "MAIN STREET";
    case ESceneTag::Gas: return "GAS STATION";
    case ESceneTag::S3: return "DOWNTOWN";
    case ESceneTag::S4: return "NIGHT MARKET";
    case ESceneTag::S5: return "HILLSIDE PARK";
    case ESceneTag::Repairs: return "REPAIR YARD";
    case ESceneTag::Dock: return "THE DOCKS";
    case ESceneTag::Non: break;
  }
  return "";
}

// A function stays closed while the config is not loaded or has no entry for it. With an entry of
// 5 it is closed at mission 4 and open from mission 5 on.
bool FunctionOpen(EFunctionType f) {
  if (!LdCenter::LdConfig) return false;
  const auto& open = LdCenter::LdConfig->FunctionOpenMission;
  auto it = open.find(f);
  return it != open.end() && MissionModel::CurMissionId() >= it->second;
}

// A button absent from the prefab is skipped; otherwise the listener owns the moved-in callback.
void OnClick(engine::Button* b, std::function<void()> fn) {
  if (!b) return;
  b->addListener([fn = std::move(fn)] { fn(); });
}

}  // namespace

void UiRefugeLobby::ShowUi() { UiManager::AddFunctionFull("pkUiRefugeLobby"); }

bool UiRefugeLobby::RedState() { return CreaturesModel::NewCreatures() > 0; }

void UiRefugeLobby::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (objGm) objGm->setActive(GameDebug::IsDebug());
  // The list is static, so pointers from an earlier lobby are dropped before this one's children
  // are added.
  _tfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) _tfChild.push_back(c.get());
  OnClick(btSetting, [] { UiSettingPanel::ShowUi(); });
  OnClick(btGuns, [this] {
    // After Remove the handler touches no member, so it does not depend on the lobby still being
    // there; BtBattle and the creatures button keep the same order.
    UiManager::Remove(this);
    EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Weapon));
  });
  // The tip floats over the lobby, which stays open: closing it here would leave the player
  // in the hub with no way on until the next start.
  OnClick(btNoAds, [] { UiCommonTips::OpenUi("COMING SOON……", ""); });
  OnClick(btShop, [] { UiTestShopCanvas::ShowUi(); });
  OnClick(btBatting, [this] { BtBattle(); });
  OnClick(btCreatures, [this] {
    UiManager::Remove(this);
    DottingMsg::Dotting(EDottingType::OpenCreatures);
    EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Creatures));
  });
}

bool UiRefugeLobby::OnBackKey() {
  UiQuitConfirm::ShowUi();
  return true;
}

void UiRefugeLobby::BtBattle() {
  UiManager::Remove(this);
  EventSystemEx::Send<EGameEvent::RefugeOpenGate>();
}

void UiRefugeLobby::PrefabEnable() {
  PrefabUi::PrefabEnable();
  // Both loops are endless, so old ones are ended before new ones start; otherwise two would work
  // on the same node.
  _battleShake.kill();
  _battleScale.kill();
  if (tfBattle) {
    tfBattle->setLocalEulerAngles(engine::Vec3(0.f));
    _battleShake = engine::Tweens::shakeRotation(*tfBattle, engine::Random::range(2.f, 2.8f), engine::Vec3(0.f, 0.f, 40.f), 20, 30.f, true)
                       .setLoops(-1)
                       .setUnscaled();
  }
  if (btBatting) {
    engine::Node& b = btBatting->node();
    // A pulse killed halfway leaves the button enlarged, and the next one would take that size as
    // its low end. From 1 it grows to 1.08 in 0.56 s and shrinks back in the same time.
    b.setLocalScale(engine::Vec3(1.f));
    _battleScale = engine::Tweens::scale(b, TfBattleScale, 0.56f).setLoops(-1, engine::LoopType::Yoyo).setUnscaled();
  }
  // Checked on each enable rather than in awake, because the current mission may have moved on
  // since.
  if (btGuns) btGuns->node().setActive(FunctionOpen(EFunctionType::Guns));
  if (btShop) btShop->node().setActive(FunctionOpen(EFunctionType::Shop));
  if (btCreatures) btCreatures->node().setActive(FunctionOpen(EFunctionType::Dna));
  if (tfCurrency) UiCommonCurrency::OpenUi(tfCurrency, CurGamePrefab, ECommonCurrency::All);
  ShowMissionCard();
}

// Reads everything from MissionModel on each call, so the card follows the current mission.
void UiRefugeLobby::ShowMissionCard() {
  if (tMission) tMission->setText("MISSION " + std::to_string(MissionModel::CurMissionId()));
  if (tMode) tMode->setText(ModeText(MissionModel::CurEGameModeType()));
  if (tWeapon) tWeapon->setText(WeaponText(MissionModel::CurWeaponType()));
  if (tScene) tScene->setText(SceneText(MissionModel::SceneTag()));
  if (imgWeaponIcon) {
    const engine::Sprite* icon = AtlasManager::GetSprite(EAtlasType::WeaponIcon, std::to_string(MissionModel::WeaponId()));
    imgWeaponIcon->setSprite(icon);
    // Without a sprite for the weapon's id the icon is hidden.
    imgWeaponIcon->node().setActive(icon != nullptr);
  }
}

void UiRefugeLobby::PrefabShow() {
  PrefabUi::PrefabShow();
  for (size_t i = 0; i < _tfChild.size(); ++i) {
    engine::Node* n = _tfChild[i];
    // No handles are kept for the pop-in tweens, so an unfinished one is found by its target and
    // ended before the scale is reset.
    engine::Tweens::killTarget(n);
    n->setLocalScale(engine::Vec3(0.f, 0.f, 1.f));
    // The starts are 0.08 s apart: the fourth child, index 3, begins after 0.24 s and reaches full
    // size at 1.24 s.
    engine::Tweens::scale(*n, engine::Vec3(1.f), Time)
        .setDelay(static_cast<float>(i) * 0.08f)
        .setEase(engine::Ease::OutElastic)
        .setUnscaled();
  }
  // An empty text hides the badge, so no separate check for new creatures is needed here.
  if (creaturesRed) creaturesRed->SetText(CreaturesModel::GetRedInfo());
  if (GameDebug::TestAds()) UiManager::AddFunctionCell("pkUiTestAds", &node(), CurGamePrefab);
  EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
}

void UiRefugeLobby::PrefabDisable() {
  // These loops never end by themselves and ignore time scale, so they have to be stopped when the
  // lobby is disabled.
  _battleShake.kill();
  _battleScale.kill();
  PrefabUi::PrefabDisable();
}
