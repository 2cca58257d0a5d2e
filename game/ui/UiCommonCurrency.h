// UiCommonCurrency: the coin and gem counters at the top of a screen (the lobby, the shop, the
// win page). Each counter is a button that opens the shop; a wallet change counts the shown
// number up or down to the new balance.
#pragma once
#include <cstdint>

#include "game/pool/IUiDataBase.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

enum class ECommonCurrency : int32_t { All = 0, Coin = 1, Diamond = 2 };

struct UdCommonCurrency : IUiDataBase {
  explicit UdCommonCurrency(ECommonCurrency type) : Type(type) {}
  ECommonCurrency Type;
};

class UiCommonCurrency : public PrefabUi {
 public:
  const char* typeName() const override { return "UiCommonCurrency"; }
  engine::Button* objCoin = nullptr;
  engine::Button* objDiamond = nullptr;
  engine::Text* tCoin = nullptr;
  engine::Text* tDiamond = nullptr;
  engine::Image* imgCoin = nullptr;
  engine::Image* imgDiamond = nullptr;

  // Places the counters as a function cell under tfParent.
  static void OpenUi(engine::Node* tfParent, GamePrefabObject* logicParent, ECommonCurrency type);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void PrefabShow() override;

 private:
  void EsSyncCoin();
  void EsSyncDiamond();
};
