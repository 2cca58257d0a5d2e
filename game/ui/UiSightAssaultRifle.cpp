/*
 * Both bullet events go through the base class first and then to Show, which redraws the counter
 * and slides the bar.
 */
#include "game/ui/UiSightAssaultRifle.h"

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/weapons/WeaponsEvents.h"

void UiSightAssaultRifle::EsSyncResetBullets(const EdBulletMax& data) {
  UiSightBase::EsSyncResetBullets(data);
  Show();
}

void UiSightAssaultRifle::EsSyncBullets(const EventInt& data) {
  UiSightBase::EsSyncBullets(data);
  Show();
}

void UiSightAssaultRifle::PrefabDisable() {
  _bar.kill();
  UiSightBase::PrefabDisable();
}

void UiSightAssaultRifle::Show() {
  if (tBulletNum) tBulletNum->setText("x" + std::to_string(_curBullets));
  _bar.kill();
  // 18 bullets of 30 give 0.6; without the casts integer division would give 0. A maximum of 0
  // shows an empty bar.
  const float fraction = _maxBullets > 0 ? static_cast<float>(_curBullets) / static_cast<float>(_maxBullets) : 0.f;
  if (slider) _bar = engine::UiTweens::value(*slider, fraction, 0.18f);
}
