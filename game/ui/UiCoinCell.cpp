/*
 * Scatters the cell's child nodes, sends each one to the counter on its own delay, and closes the
 * cell on a timer built from the same constants as the flights.
 */
#include "game/ui/UiCoinCell.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/UiManager.h"

void UiCoinCell::PrefabShow() {
  PrefabUi::PrefabShow();
  const size_t n = node().childCount();
  for (size_t i = 0; i < n; ++i) {
    engine::Node* coin = node().child(i);
    auto* rect = coin->getComponent<engine::RectTransform>();
    if (!rect) continue;
    engine::Tweens::killTarget(coin);
    engine::Tweens::killTarget(rect);
    // Spread on a small ring, then each flies to the counter a little after the one before.
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 40.f + 12.f * static_cast<float>(i % 4);
    rect->setAnchoredPosition(engine::Vec2(std::cos(a) * r, std::sin(a) * r));
    coin->setLocalScale(engine::Vec3(0.f));
    engine::Tweens::scale(*coin, engine::Vec3(1.f), 0.2f)
        .setDelay(0.02f * static_cast<float>(i))
        .setEase(engine::Ease::OutBack)
        .setUnscaled();
    // The pop is over before the flight begins: coin 5 is full size at 0.30 s and leaves at 0.55
    // s.
    engine::UiTweens::anchoredPosition(*rect, target, FlyTime)
        .setDelay(0.25f + Stagger * static_cast<float>(i))
        .setEase(engine::Ease::InQuad)
        .setUnscaled();
  }
  // One Stagger of slack: with 10 children the last coin lands at 1.34 s and the cell closes at
  // 1.40 s.
  engine::Tweens::delay(0.25f + Stagger * static_cast<float>(n) + FlyTime).setOwner(&node()).setUnscaled().onComplete([this] {
    if (IsActive) UiManager::Remove(this);
  });
}
