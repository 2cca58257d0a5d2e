// UiShopItemTemp: a free-currency button of the shop: a reward video pays the amount of the
// first coin (or gem) offer; shows the tip "GET x{0}", or the not-ready tip when no video played.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/ui/EShopType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UiShopItemTemp : public engine::Component {
 public:
  const char* typeName() const override { return "UiShopItemTemp"; }

  EShopType shotType = EShopType::ShopGold;
  engine::Text* tNumber = nullptr;
  engine::Button* btItem = nullptr;

  // Reads the amount and hooks the button up (once, when the shop page is first made).
  void Awake();
  void BtItem();
  int32_t Number() const { return _number; }

 private:
  int32_t _number = 0;
};
