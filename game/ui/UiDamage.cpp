/*
 * Puts a damage number on the head-panel root and animates it once. CreateUiDamage asks for the
 * cell and packs the hit into the callback, which hands it to Show when the cell exists. Show
 * places the number, colours it and starts tweens that all end within Life, when the cell removes
 * itself.
 */
#include "game/ui/UiDamage.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/camera/GameMainCamera.h"
#include "game/ui/UiManager.h"

void UiDamage::CreateUiDamage(bool isCritical, int damage, const engine::Vec3& pos) {
  if (!UiManager::UIHeadRoot()) return;
  // The call carries 16 bytes (the critical flag rides in the damage's sign), small enough to
  // be kept inside the callback itself: a number on screen allocates nothing.
  const int32_t shown = std::max(damage, 0), signedDamage = isCritical ? -1 - shown : shown;
  UiManager::AddBasicCell("pkUiDamage", UiManager::UIHeadRoot(), nullptr, [signedDamage, pos](PrefabObject* obj) {
    // The extra -1 keeps a critical hit of 0 apart from a plain 0: it travels as -1 and comes back
    // as 0, while a critical 25 travels as -26.
    if (auto* ui = dynamic_cast<UiDamage*>(obj)) ui->Show(signedDamage < 0, signedDamage < 0 ? -1 - signedDamage : signedDamage, pos);
  });
}

void UiDamage::Show(bool isCritical, int damage, const engine::Vec3& pos) {
  auto* rect = node().getComponent<engine::RectTransform>();
  auto* parent = UiManager::UIHeadRoot() ? UiManager::UIHeadRoot()->getComponent<engine::RectTransform>() : nullptr;
  // Must come before the rise, whose end point is read from the position set here. The number is
  // projected once and doesn't follow the victim.
  if (rect && parent && GameMainCamera::CurCamera()) GameMainCamera::World2UI(pos, *parent, *rect);
  if (imgIcon) imgIcon->node().setActive(isCritical);
  if (tDamage) {
    tDamage->setColor(isCritical ? engine::Vec4(1.f, 0.f, 0.f, 1.f) : engine::Vec4(1.f, 1.f, 1.f, 1.f));
    tDamage->setText(std::to_string(damage));
  }
  // The authored one-shot: pop, rise, fade; then the number closes itself.
  engine::Tweens::killTarget(&node());
  node().setLocalScale(engine::Vec3(0.3f));
  engine::Tweens::scale(node(), engine::Vec3(isCritical ? 1.35f : 1.f), 0.18f).setEase(engine::Ease::OutBack);
  if (rect)
    engine::UiTweens::anchoredPosition(*rect, rect->anchoredPosition() + engine::Vec2(0.f, 70.f), Life).setEase(engine::Ease::OutQuad);
  if (tDamage) {
    tDamage->setAlpha(1.f);
    // The fade fills the last 0.35 s, from 0.55 s to 0.9 s, so the number is invisible when the
    // cell closes.
    engine::UiTweens::fade(*tDamage, 0.f, 0.35f).setDelay(Life - 0.35f);
  }
  engine::Tweens::delay(Life).setOwner(&node()).onComplete([this] {
    if (IsActive) UiManager::Remove(this);
  });
}
