// WeaponRocketDt: the rocket launcher's definition — a weapon definition with the rocket's
// blast radius. Its asset says "assetType": "WeaponRocketDt".
#pragma once
#include "game/data/WeaponBaseDtSo.h"

class WeaponRocketDt : public WeaponBaseDtSo {
 public:
  static constexpr const char* TypeName = "WeaponRocketDt";
  const char* AssetTypeName() const override { return TypeName; }

  float RocketRadius = 8.f;  // the rocket's blast radius

  template <typename V> void Visit(V& v) {
    WeaponBaseDtSo::Visit(v);
    v("RocketRadius", RocketRadius);
  }
};
