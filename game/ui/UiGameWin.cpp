/*
 * Runs the page shown after a won mission, from its payload to the choice of what follows.
 * PrefabEnable copies the payload into static settlement data, and the stars, reward lines, exit
 * buttons and payout all read that copy, so it must be filled before any of them. PrefabShow then
 * pops the children in, and UiShow pays the coins. Every exit goes through LeaveTo, where one flag
 * lets only the first choice count. Animations run on unscaled time, so a paused game does not
 * freeze them.
 */
#include "game/ui/UiGameWin.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/DottingMsg.h"
#include "game/battle/MissionModel.h"
#include "game/battle/PlayerModel.h"
#include "game/data/DtLanguage.h"
#include "game/data/LdCenter.h"
#include "game/data/WeaponModel.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/ui/UiBtRefuges.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiWeaponUpgradePanel.h"

void UiGameWin::OpenUi(std::shared_ptr<UcdGameWinData> data) { UiManager::AddFunctionFull("pkUiGameWin", std::move(data)); }

void UiGameWin::PrefabAwake() {
  PrefabUi::PrefabAwake();
  // The list is static and holds raw node pointers, so a new page instance must drop those of the
  // one before it.
  TfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) TfChild.push_back(c.get());
  if (btRv) btRv->addListener([this] { BtRv(); });
  auto next = [this] { BtNext(); };
  if (btNoThanks) btNoThanks->addListener(next);
  if (btNext) btNext->addListener(next);
  if (btRefuges) {
    btRefuges->addListener([this] { BtRefuges(); });
    refugesState = btRefuges->node().getComponent<UiBtRefuges>();
  }
}

void UiGameWin::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _leaving = false;
  _credited = 0;
  _creditDue = true;  // once per opening, when the fade-in has finished
  if (const auto* data = UiDataAs<UcdGameWinData>())
    _settlementData = *data;
  else
    _settlementData = UcdGameWinData{};
  // Must come before SetExitState, which hides the hub button when an upgrade is due; BtNext reads
  // the same flag later.
  _isShowWeaponUp = WeaponModel::TryShowWeaponUp(_settlementData.MissionId);
  // The reward video path switches input off, so each opening switches it back on.
  if (CanvasGroup) CanvasGroup->setReceivesInput(true);
  SetExitState();
  const std::string title = "MISSION " + std::to_string(_settlementData.MissionId);
  if (tMission) tMission->setText(title);
  if (tMissionBk) tMissionBk->setText(title);
  const int32_t stars = _settlementData.Get(EGameWinItemType::StarLevel);
  for (size_t i = 0; i < starIcon.size(); ++i) {
    // With 2 stars, indexes 0 and 1 are lit and the rest are tinted black. starFx may be shorter
    // than starIcon.
    const bool lit = static_cast<int32_t>(i) < stars;
    if (starIcon[i]) starIcon[i]->setColor(lit ? engine::Vec4(1.f) : engine::Vec4(0.f, 0.f, 0.f, 1.f));
    if (i < starFx.size() && starFx[i]) starFx[i]->setActive(lit);
  }
  for (auto* item : uiGameWinItems)
    if (item) item->Init(_settlementData);
  // Endless pulses on the next and reward-video buttons.
  auto pulse = [](engine::Node* n) {
    // Stopping the old tween and resetting the scale makes a reopened page pulse from 1 again. One
    // leg to 1.08 takes 0.56 s, so a full beat takes 1.12 s.
    engine::Tweens::killTarget(n);
    n->setLocalScale(engine::Vec3(1.f));
    return engine::Tweens::scale(*n, engine::Vec3(1.08f, 1.08f, 1.f), 0.56f).setLoops(-1, engine::LoopType::Yoyo).setUnscaled();
  };
  if (tfNext) _tweenNext = pulse(tfNext);
  if (btRv) _tweenRv = pulse(&btRv->node());
}

void UiGameWin::PrefabDisable() {
  // The pulses loop without end and the decline delay may still be pending, so they are stopped by
  // hand here.
  _tweenRv.kill();
  _tweenNext.kill();
  _declineTween.kill();
  PrefabUi::PrefabDisable();
}

void UiGameWin::PrefabShow() {
  PrefabUi::PrefabShow();
  for (size_t i = 0; i < TfChild.size(); ++i) {
    engine::Node* n = TfChild[i];
    engine::Tweens::killTarget(n);
    n->setLocalScale(engine::Vec3(0.f));
    // Each child starts 0.03 s after the one before: the fourth waits 0.09 s and, with Time at
    // 0.18 s, is full size at 0.27 s.
    engine::Tweens::scale(*n, engine::Vec3(1.f), Time).setDelay(0.03f * static_cast<float>(i)).setEase(engine::Ease::OutBack).setUnscaled();
  }
}

void UiGameWin::UiShow() {
  if (!_creditDue) return;
  // Cleared before paying, so a repeated call within the same opening adds nothing.
  _creditDue = false;
  _credited = _settlementData.Coins();
  PlayerModel::AddGold("Mission:" + std::to_string(_settlementData.MissionId), _credited);
}

void UiGameWin::SetExitState() {
  // Missions 15, 30 and 45 leave no remainder and take the boss branch; 31 leaves 1 and takes the
  // ordinary one.
  const bool boss = _settlementData.MissionId % 15 == 0;
  if (objBossMission) objBossMission->setActive(boss);
  if (boss) {
    if (btRefuges) btRefuges->node().setActive(false);
    if (btNext) btNext->node().setActive(false);
    if (btNoThanks) btNoThanks->node().setActive(false);
    if (cgNoThanks) cgNoThanks->setAlpha(0.f);
    _declineTween.kill();
    // The handle is kept so that closing or refilling the page cancels the wait. The button is
    // activated at alpha 0 and then fades in.
    _declineTween = engine::Tweens::delay(DeclineDelay).setOwner(&node()).setUnscaled().onComplete([this] {
      if (btNoThanks) btNoThanks->node().setActive(true);
      if (cgNoThanks) engine::UiTweens::fade(*cgNoThanks, 1.f, 1.f).setUnscaled();
    });
    return;
  }
  // An ordinary win goes on with NEXT; the decline button belongs to the boss page alone.
  _declineTween.kill();
  if (btNext) btNext->node().setActive(true);
  if (btNoThanks) btNoThanks->node().setActive(false);
  if (!btRefuges) return;
  // A pending weapon upgrade takes precedence over the hub, leaving NEXT as the way to it.
  if (_isShowWeaponUp) {
    btRefuges->node().setActive(false);
    return;
  }
  const auto& open = LdCenter::LdConfig->FunctionOpenMission;
  auto it = open.find(EFunctionType::Refuge);
  // With no entry in the table the threshold is 0, so the hub counts as open from the start. With
  // a threshold of 5, mission 4 hides the button and mission 5 shows it.
  const int32_t from = it == open.end() ? 0 : it->second;
  const bool hub = MissionModel::CurMissionId() >= from;
  btRefuges->node().setActive(hub);
  if (hub && refugesState) refugesState->UpdateState();
}

// Sets the flag first, so a second tap or a late timer does nothing. The next step is a plain
// function pointer and runs after the removal without touching this page's members.
void UiGameWin::LeaveTo(void (*next)()) {
  if (_leaving) return;
  _leaving = true;
  UiManager::Remove(this);
  next();
}

void UiGameWin::BtNext() { LeaveTo(_isShowWeaponUp ? &UiWeaponUpgradePanel::ShowUi : &GameFsm::BattleWin); }

void UiGameWin::BtRefuges() { LeaveTo(&GameFsm::EnterRefuges); }

void UiGameWin::BtRv() {
  if (_leaving) return;
  AdsLogic::PlayAds(EAdsType::RewardVideo, EAdsSourceType::RvGameWin, [this](bool ok) {
    // Logged for either result, before the outcome is checked.
    DottingMsg::Dotting(EDottingType::GameWinRv);
    if (!ok) {
      UiCommonTips::OpenUi(DtLanguage::GetText("广告未准备好."), "");
      return;
    }
    // Paid on top of the mission's coins and not included in _credited.
    PlayerModel::AddGold("GameWinRv500Coin", RewardVideoCoins);
    // Input stays off while the coin cell plays, so no other button can leave the page during the
    // 2.8 s before BtNext runs.
    if (CanvasGroup) CanvasGroup->setReceivesInput(false);
    if (objBossMission) objBossMission->setActive(false);
    UiManager::AddTipsCell("pkUiCoinCell");
    engine::Tweens::delay(2.8f).setOwner(&node()).setUnscaled().onComplete([this] {
      if (CanvasGroup) CanvasGroup->setReceivesInput(true);
      BtNext();
    });
  });
}

// A Total line (never in the reward map) shows the coins the page credits.
void UiGameWinItem::Init(const UcdGameWinData& data) { Init(itemType == EGameWinItemType::Total ? data.Coins() : data.Get(itemType)); }

// Compares the text on screen with the target, so a line without a label counts as finished and a
// reward of 0 is finished at once.
bool UiGameWinItem::CountedUp() const { return !coin || coin->text() == std::to_string(_gold); }

void UiGameWinItem::Init(int32_t gold) {
  _gold = gold;
  if (!coin) return;
  // The number counts up from 0 while the page pops in.
  engine::Text* text = coin;
  // A count left from an earlier Init would go on writing to the same label. The new one waits
  // 0.25 s and runs 0.6 s, ending at 0.85 s.
  engine::Tweens::killTarget(text);
  text->setText("0");
  engine::Tweens::intValue(0, gold, 0.6f, [text](int v) { text->setText(std::to_string(v)); })
      .setTarget(text)
      .setOwner(&node())
      .setDelay(0.25f)
      .setUnscaled();
}
