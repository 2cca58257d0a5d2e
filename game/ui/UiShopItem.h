// UiShopItem: one offer of the shop: so many coins or gems for an advert, for the other
// currency, or (shown only) for real money, with its badge. Its section and index are
// authored; the page initialises it each time it opens.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/data/LdShop.h"
#include "game/ui/EShopType.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class UiShopItem : public engine::Component {
 public:
  const char* typeName() const override { return "UiShopItem"; }

  engine::Text* txtNumber = nullptr;
  engine::Text* txtPrice = nullptr;
  engine::Image* imgCurrency = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Node* objGood = nullptr;
  engine::Node* objBestValue = nullptr;
  engine::Image* imgBk = nullptr;  // the button's own image (the frame)
  engine::Button* btBuy = nullptr;
  EShopType shopType = EShopType::ShopGold;  // the section it is in
  int32_t itemIndex = 0;                     // its offer in the section's list

  void Awake();
  // Throws std::out_of_range ("_shopType") for a section that is neither coins nor gems.
  void Init(EShopType type, int32_t index);
  void BtBuy();
  const ShopItemData& Data() const { return _data; }
  static const std::string& LastTracking() { return _stringBuilder; }

 private:
  void SetButtonInfo();
  void GiveItem();
  void NotEnough(const char* icon);
  EShopType _shopType = EShopType::ShopGold;
  int32_t _itemIndex = 0;
  ShopItemData _data;
  static inline std::string _stringBuilder;
};
