/*
 * Runs the page shown after a lost battle: it displays the reason, plays the sound, holds an
 * advert on screen while enabled, and passes the player's choice to the game flow.
 */
#include "game/ui/UiGameFailed.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/ui/UiBtRefuges.h"
#include "game/ui/UiManager.h"

void UiGameFailed::OpenUi(const std::string& info) { UiManager::AddFunctionFull("pkUiGameFailed", std::make_shared<UiString>(info)); }

void UiGameFailed::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (btRestart) btRestart->addListener([this] { BtRestart(); });
  if (btRefuges) {
    btRefuges->addListener([this] { BtRefuges(); });
    refugesState = btRefuges->node().getComponent<UiBtRefuges>();
  }
}

void UiGameFailed::PrefabEnable() {
  PrefabUi::PrefabEnable();
  // Both buttons share this flag, so after one press neither acts again; without the reset a page
  // enabled again would ignore its buttons.
  _leaving = false;
  if (txtInfo) txtInfo->setText(UiDataAs<UiString>() ? UiDataAs<UiString>()->Value : std::string());
  PoolAudioMsg::PlaySound2d("pks_battleFailed");
  if (refugesState) refugesState->UpdateState();
  AdsMediationMsg::SetMRec(true, engine::AdViewPosition::TopRight);
}

void UiGameFailed::PrefabDisable() {
  // Pairs with the call in PrefabEnable, so the advert goes away however the page is closed.
  AdsMediationMsg::SetMRec(false);
  PrefabUi::PrefabDisable();
}

// Either button leaves once: the page closes and the flow clears the battle.
void UiGameFailed::BtRestart() {
  if (_leaving) return;
  _leaving = true;
  UiManager::Remove(this);
  GameFsm::BattleFailed();
}

void UiGameFailed::BtRefuges() {
  if (_leaving) return;
  _leaving = true;
  UiManager::Remove(this);
  GameFsm::EnterRefuges();
}
