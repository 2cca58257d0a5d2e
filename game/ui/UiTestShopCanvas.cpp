/*
 * Opens the shop page once at a time and sets up its offers. Two statics guard against a second
 * copy: _opening covers the time from the request until the page is enabled, _open the time from
 * then until it is disabled or destroyed. PrefabAwake gathers the offers, and PrefabEnable
 * initialises them again each time the page is enabled.
 */
#include "game/ui/UiTestShopCanvas.h"

#include <functional>

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/ExtensionMethod.h"
#include "game/ui/UiCommonCurrency.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiShopItem.h"
#include "game/ui/UiShopItemTemp.h"

void UiTestShopCanvas::ShowUi() {
  if (_open || _opening) return;
  _opening = true;
  UiManager::AddFunctionFull("pkUiTestShopCanvas");
}

void UiTestShopCanvas::PrefabAwake() {
  PrefabUi::PrefabAwake();
  _tfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) _tfChild.push_back(c.get());
  // Walks the whole tree depth first, so offers and free buttons may sit at any depth. Each gets
  // its Awake here, ahead of the Init in PrefabEnable.
  std::function<void(engine::Node&)> collect = [&](engine::Node& n) {
    if (auto* item = n.getComponent<UiShopItem>()) {
      item->Awake();
      _items.push_back(item);
    }
    if (auto* free = n.getComponent<UiShopItemTemp>()) {
      free->Awake();
      _free.push_back(free);
    }
    for (auto& c : n.children()) collect(*c);
  };
  collect(node());
  if (btExit)
    btExit->addListener([this] {
      if (IsActive) UiManager::Remove(this);
    });
}

void UiTestShopCanvas::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _opening = false;
  _open = this;
  if (tfCurrency) UiCommonCurrency::OpenUi(tfCurrency, CurGamePrefab, ECommonCurrency::All);
  for (auto* item : _items) item->Init(item->shopType, item->itemIndex);
}

void UiTestShopCanvas::PrefabDisable() {
  // Compared with this, so an instance going away cannot clear the pointer to another one.
  if (_open == this) _open = nullptr;
  PrefabUi::PrefabDisable();
}

void UiTestShopCanvas::onDestroy() {
  if (_open == this) _open = nullptr;
  // A page destroyed before it was enabled would otherwise leave ShowUi blocked.
  _opening = false;
  PrefabUi::onDestroy();
}

void UiTestShopCanvas::PrefabShow() {
  PrefabUi::PrefabShow();
  for (size_t i = 0; i < _tfChild.size(); ++i)
    ExtensionMethod::TweenOutBack(*_tfChild[i], 0.f, 1.f, 0.08f * static_cast<float>(i), engine::Ease::OutElastic);
}

void UiTestShopCanvas::UiHide() { engine::Time::setTimeScale(1.f); }
