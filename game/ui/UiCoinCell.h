// UiCoinCell: the coin fly-in: a burst of coins from the middle of the screen flies to the
// coin counter at the top right, one after the other, then the cell closes itself.
#pragma once
#include "game/ui/PrefabUi.h"

class UiCoinCell : public PrefabUi {
 public:
  const char* typeName() const override { return "UiCoinCell"; }
  static constexpr float FlyTime = 0.55f;
  static constexpr float Stagger = 0.06f;
  engine::Vec2 target{560.f, 320.f};  // the counter, from the screen's centre

 protected:
  void PrefabShow() override;
};
