/*
 * Drives the pause page: ShowUi opens it with an ad banner, its children pop in one after another,
 * and UiShow then stops game time. The ways out set the time scale back to 1 before the page is
 * removed.
 */
#include "game/ui/UiBattlePaused.h"

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/ui/UiBtRefuges.h"
#include "game/ui/UiManager.h"

void UiBattlePaused::ShowUi() {
  if (_open) return;
  UiManager::AddFunctionFull("pkUiBattlePaused");
  AdsMediationMsg::SetMRec(true, engine::AdViewPosition::TopRight);
}

void UiBattlePaused::PrefabAwake() {
  PrefabUi::PrefabAwake();
  // The list is static, so nodes of an earlier page must be dropped first.
  TfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) TfChild.push_back(c.get());
  auto bind = [](engine::Button* b, auto fn) {
    if (b) b->addListener([fn] { fn(); });
  };
  bind(btResume, [this] { Close(); });
  bind(btClose, [this] { Close(); });
  bind(btHome, [this] { Home(); });
  if (btHome) refugesState = btHome->node().getComponent<UiBtRefuges>();
}

void UiBattlePaused::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _open = this;
  _leaving = false;
}

void UiBattlePaused::PrefabShow() {
  PrefabUi::PrefabShow();
  for (size_t i = 0; i < TfChild.size(); ++i) {
    engine::Node* n = TfChild[i];
    engine::Tweens::killTarget(n);
    n->setLocalScale(engine::Vec3(0.f, 0.f, 1.f));
    // Children start 0.05 seconds apart: the third begins at 0.10 and ends at 0.28. Real time
    // keeps them moving if game time is stopped.
    engine::Tweens::scale(*n, engine::Vec3(1.f), 0.18f)
        .setDelay(static_cast<float>(i) * 0.05f)
        .setEase(engine::Ease::OutBack)
        .setUnscaled();
  }
  if (refugesState) refugesState->UpdateState();
}

void UiBattlePaused::UiShow() {
  // The battle stops only once the page is fully in.
  if (!_leaving && IsActive) engine::Time::setTimeScale(0.f);
}

void UiBattlePaused::PrefabHide() {
  engine::Time::setTimeScale(1.f);
  PrefabUi::PrefabHide();
}

bool UiBattlePaused::OnBackKey() {
  Close();
  return true;
}

void UiBattlePaused::PrefabDisable() {
  // Repeats the reset in PrefabHide, so time also runs if the page is disabled without hiding.
  engine::Time::setTimeScale(1.f);
  AdsMediationMsg::SetMRec(false, engine::AdViewPosition::TopRight);
  if (_open == this) _open = nullptr;
  PrefabUi::PrefabDisable();
}

void UiBattlePaused::Close() {
  engine::Time::setTimeScale(1.f);
  UiManager::Remove(this);
}

void UiBattlePaused::Home() {
  // A second press must not ask for a second ad.
  if (_leaving) return;
  _leaving = true;
  engine::Time::setTimeScale(1.f);
  UiManager::Remove(this);
  // The battle is left whatever result the ad reports. The callback holds no pointer to the page,
  // which is already being removed.
  AdsLogic::PlayAds(EAdsType::Interstitial, EAdsSourceType::InterGameStop, [](bool) { GameFsm::BreakBatting(); });
}
