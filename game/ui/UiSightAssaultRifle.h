// UiSightAssaultRifle: the assault-rifle sight layer ("pkUiSightAssaultRifle"): a bullet
// counter "x<left>" and a magazine bar showing the fraction left.
#pragma once
#include "engine/tween/Tween.h"
#include "game/ui/UiSightBase.h"
#include "game/weapons/WeaponsEvents.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class UiSightAssaultRifle : public UiSightBase {
 public:
  const char* typeName() const override { return "UiSightAssaultRifle"; }
  engine::Text* tBulletNum = nullptr;
  engine::Slider* slider = nullptr;

 protected:
  void EsSyncResetBullets(const EdBulletMax& data) override;
  void EsSyncBullets(const EventInt& data) override;
  void PrefabDisable() override;

 private:
  void Show();
  engine::Tween _bar;
};
