// UiTestShopCanvas: the shop page every way into the shop opens (the lobby's shop button,
// the coin and gem counters, a payment refused for lack of money): the coin and gem counters,
// the free-currency buttons and the offers of both sections; its exit button closes it.
#pragma once
#include <vector>

#include "engine/app/StaticReset.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class UiShopItem;
class UiShopItemTemp;

class UiTestShopCanvas : public PrefabUi {
 public:
  const char* typeName() const override { return "UiTestShopCanvas"; }

  engine::Button* btExit = nullptr;
  engine::Node* aniRoot = nullptr;
  engine::Node* tfCurrency = nullptr;

  // Opens the page, unless it is open already (a refused payment inside it keeps it).
  static void ShowUi();
  static UiTestShopCanvas* Open() { return _open; }
  const std::vector<UiShopItem*>& Items() const { return _items; }
  const std::vector<UiShopItemTemp*>& FreeButtons() const { return _free; }
  static void ResetForTests() {
    _open = nullptr;
    _opening = false;
  }
  HG_STATIC_RESET(UiTestShopCanvas, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void PrefabShow() override;
  void UiHide() override;
  void onDestroy() override;

 private:
  std::vector<engine::Node*> _tfChild;
  std::vector<UiShopItem*> _items;
  std::vector<UiShopItemTemp*> _free;
  static inline UiTestShopCanvas* _open = nullptr;
  static inline bool _opening = false;
};
