// UiWeaponParts: the part offer of the upgrade screen (magazine, silencer, scope of the
// equipped rifle): its icon, title, description and price; bought with coins, it shows its
// check mark. With no part left to upgrade it shows its fully-upgraded group instead.
#pragma once
#include <optional>

#include "engine/app/StaticReset.h"
#include "engine/scene/Component.h"
#include "game/data/WeaponModel.h"

namespace engine {
class Button;
class FadeGroup;
class Image;
class Text;
}  // namespace engine

class UiWeaponParts : public engine::Component {
 public:
  const char* typeName() const override { return "UiWeaponParts"; }

  engine::Text* tCoin = nullptr;
  engine::Text* tTitle = nullptr;
  engine::Text* tInfo = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Image* imgRight = nullptr;
  engine::Button* btClick = nullptr;
  engine::FadeGroup* cgCanUp = nullptr;
  engine::FadeGroup* cgUnUp = nullptr;
  engine::FadeGroup* cgUpInfo = nullptr;

  void Awake();
  void Init();
  void UpgradeFinish();
  static const std::optional<WeaponModel::UpgradePartInfo>& UpInfo() { return _upInfo; }
  static void ResetForTests() { _upInfo.reset(); }
  HG_STATIC_RESET(UiWeaponParts, ResetForTests);

 private:
  static inline std::optional<WeaponModel::UpgradePartInfo> _upInfo;
  static inline EWeaponAttr _attrType = EWeaponAttr::Magazine;
  bool _bought = false;
};
