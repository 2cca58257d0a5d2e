// WeaponModelSo: each weapon's data asset (WeaponBaseDtSo, "GameDataSo/DataTable/<id>"),
// loaded on first use and kept for the run. A missing asset is logged and not cached, so a
// later request tries again.
#pragma once
#include <cstdint>
#include <memory>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"

class WeaponBaseDtSo;

class WeaponModelSo {
 public:
  static std::shared_ptr<WeaponBaseDtSo> GetDt(int32_t weaponId);
  static const OrderedMap<int32_t, std::shared_ptr<WeaponBaseDtSo>>& WeaponDatum() { return _weaponDatum; }
  static void ResetForTests() { _weaponDatum.clear(); }
  HG_STATIC_RESET(WeaponModelSo, ResetForTests);

 private:
  static inline OrderedMap<int32_t, std::shared_ptr<WeaponBaseDtSo>> _weaponDatum;
};
