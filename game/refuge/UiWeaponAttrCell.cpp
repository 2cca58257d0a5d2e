/*
 * Fills one weapon attribute row: Init keeps a copy of the info, sets the texts and icon and runs
 * both bars up from zero; null info hides the cell.
 */
#include "game/refuge/UiWeaponAttrCell.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/pool/AtlasManager.h"

namespace {
// 50 of 200 gives 0.25; a maximum of zero or less gives an empty bar instead of a division by
// zero.
float Ratio(int32_t value, int32_t max) { return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.f; }

void Fill(engine::Slider* s, float to) {
  if (!s) return;
  // A fill left from an earlier Init would pull the bar towards the old value.
  engine::Tweens::killTarget(s);
  engine::UiTweens::value(*s, to, UiWeaponAttrCell::BarTime).setUnscaled();
}
}  // namespace

void UiWeaponAttrCell::Init(const WeaponShowAttrInfo* info) {
  if (slCur) slCur->setValueWithoutNotify(0.f);
  if (sldUpper) sldUpper->setValueWithoutNotify(0.f);
  if (!info) {
    _attrInfo.reset();
    node().setActive(false);
    return;
  }
  _attrInfo = *info;
  node().setActive(true);
  if (tName) tName->setText(info->AttrName);
  if (tValue) tValue->setText(std::to_string(info->CurValue));
  if (imgIcon) imgIcon->setSprite(AtlasManager::GetSprite(EAtlasType::UiWeapon, info->AttrName));
  Fill(slCur, Ratio(info->CurValue, info->MaxValue));
  Fill(sldUpper, Ratio(info->UpperValue, info->MaxValue));
}
