// UiDamage: a damage number at the victim's head: red with the critical mark for a head hit,
// white otherwise. It pops, rises and fades, then closes itself.
#pragma once
#include "game/ui/PrefabUi.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UiDamage : public PrefabUi {
 public:
  const char* typeName() const override { return "UiDamage"; }
  static constexpr float Life = 0.9f;
  engine::Image* imgIcon = nullptr;
  engine::Text* tDamage = nullptr;

  static void CreateUiDamage(bool isCritical, int damage, const engine::Vec3& pos);
  void Show(bool isCritical, int damage, const engine::Vec3& pos);
};
