// UiWeaponAttrCell: one attribute row of the weapon room: icon, name, the current value, and
// two bars against the attribute's display maximum (the current value over the best the gun
// can reach).
#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "game/data/WeaponModel.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class UiWeaponAttrCell : public engine::Component {
 public:
  const char* typeName() const override { return "UiWeaponAttrCell"; }
  static constexpr float BarTime = 0.8f;

  engine::Image* imgIcon = nullptr;
  engine::Text* tName = nullptr;
  engine::Text* tValue = nullptr;
  engine::Slider* slCur = nullptr;
  engine::Slider* sldUpper = nullptr;

  // No info hides the row.
  void Init(const WeaponShowAttrInfo* info);
  const std::optional<WeaponShowAttrInfo>& AttrInfo() const { return _attrInfo; }

 private:
  std::optional<WeaponShowAttrInfo> _attrInfo;
};
