// UiPlayerBlood: the red flash at the screen's edges when the player is hit
// ("pkUiPlayerBlood", a tips cell); it fades out and closes itself.
#pragma once
#include "engine/tween/Tween.h"
#include "game/ui/PrefabUi.h"

class UiPlayerBlood : public PrefabUi {
 public:
  const char* typeName() const override { return "UiPlayerBlood"; }
  static constexpr float FlashTime = 0.6f;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;

 private:
  engine::Tween _fade;
};
