/*
 * Shows the player's coin and gem balances and keeps them in step with the wallet events. The type
 * passed to OpenUi travels as the cell's data and decides on enable which counters are visible.
 * Showing the cell writes the balances at once; later events count from the number on screen to
 * the new balance. Handlers are on the bus only between enable and disable.
 */
#include "game/ui/UiCommonCurrency.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/PlayerModel.h"
#include "game/core/EventSystemEx.h"
#include "game/core/ExtensionMethod.h"
#include "game/pool/AtlasManager.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiTestShopCanvas.h"

namespace {
using EH = EventSystemEx::EventHandler;

// The number a counter shows now (it may be counting towards the balance).
int Shown(const engine::Text* t) {
  // std::stoi throws on text that doesn't start with a number or doesn't fit an int; the count
  // then starts from 0.
  try {
    return t ? std::stoi(t->text()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

void UiCommonCurrency::OpenUi(engine::Node* tfParent, GamePrefabObject* logicParent, ECommonCurrency type) {
  UiManager::AddFunctionCell("pkUiCommonCurrency", tfParent, logicParent, std::make_shared<UdCommonCurrency>(type));
}

void UiCommonCurrency::PrefabAwake() {
  PrefabUi::PrefabAwake();
  // Both counters lead to the shop.
  for (engine::Button* b : {objCoin, objDiamond})
    if (b) b->addListener([] { UiTestShopCanvas::ShowUi(); });
  if (imgCoin) imgCoin->setSprite(AtlasManager::GetCurrencyIcon(ECurrencyType::Gold));
  if (imgDiamond) imgDiamond->setSprite(AtlasManager::GetCurrencyIcon(ECurrencyType::Gem));
}

void UiCommonCurrency::PrefabEnable() {
  PrefabUi::PrefabEnable();
  ECommonCurrency type = ECommonCurrency::All;
  // A cell opened without data shows both counters.
  if (auto* d = UiDataAs<UdCommonCurrency>()) type = d->Type;
  // The check stands before the registrations, so a bad type throws without leaving this cell's
  // handlers on the bus.
  if (type != ECommonCurrency::All && type != ECommonCurrency::Coin && type != ECommonCurrency::Diamond)
    throw std::out_of_range("UiCommonCurrency: " + std::to_string(static_cast<int>(type)) + " is not an ECommonCurrency");
  if (objCoin) objCoin->node().setActive(type != ECommonCurrency::Diamond);
  if (objDiamond) objDiamond->node().setActive(type != ECommonCurrency::Coin);
  EventSystemEx::Register<EGameEvent::SyncCoin>(EH::Of<&UiCommonCurrency::EsSyncCoin>(this));
  EventSystemEx::Register<EGameEvent::SyncGem>(EH::Of<&UiCommonCurrency::EsSyncDiamond>(this));
}

void UiCommonCurrency::PrefabDisable() {
  // These must name the same methods and object as the registrations in PrefabEnable, or the bus
  // would keep calling a disabled cell.
  EventSystemEx::UnRegister<EGameEvent::SyncCoin>(EH::Of<&UiCommonCurrency::EsSyncCoin>(this));
  EventSystemEx::UnRegister<EGameEvent::SyncGem>(EH::Of<&UiCommonCurrency::EsSyncDiamond>(this));
  PrefabUi::PrefabDisable();
}

void UiCommonCurrency::PrefabShow() {
  PrefabUi::PrefabShow();
  if (tCoin) tCoin->setText(std::to_string(PlayerModel::CurCoin()));
  if (tDiamond) tDiamond->setText(std::to_string(PlayerModel::CurDiamond()));
}

void UiCommonCurrency::EsSyncCoin() {
  // Starting from the shown number keeps a second change smooth: if a count from 100 to 150 has
  // reached 120 when the balance becomes 180, the next one runs from 120 to 180.
  if (tCoin) ExtensionMethod::ChangeIntNumber(*tCoin, Shown(tCoin), PlayerModel::CurCoin());
}

void UiCommonCurrency::EsSyncDiamond() {
  if (tDiamond) ExtensionMethod::ChangeIntNumber(*tDiamond, Shown(tDiamond), PlayerModel::CurDiamond());
}
