// UiTestShopCanvas: the shop page every way into the shop opens (the lobby's shop button,
// the coin and gem counters, a payment refused for lack of money): the coin and gem
// counters and the free-currency buttons; its exit button closes it.
#pragma once
#include <vector>

#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class UiTestShopCanvas : public PrefabUi {
 public:
  const char* typeName() const override { return "UiTestShopCanvas"; }

  engine::Button* btExit = nullptr;
  engine::Node* aniRoot = nullptr;
  engine::Node* tfCurrency = nullptr;

  static void ShowUi();

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabShow() override;
  void UiHide() override;

 private:
  std::vector<engine::Node*> _tfChild;
};
