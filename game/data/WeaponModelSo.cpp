/*
 * Serves weapon data by id from one shared map, turning to AssetSoMgr only on a miss; callers get
 * null when that load fails.
 */
#include "game/data/WeaponModelSo.h"

#include "engine/app/Log.h"
#include "game/data/AssetSoMgr.h"
#include "game/data/WeaponBaseDtSo.h"

std::shared_ptr<WeaponBaseDtSo> WeaponModelSo::GetDt(int32_t weaponId) {
  auto it = _weaponDatum.find(weaponId);
  if (it != _weaponDatum.end()) return it->second;
  auto dt = AssetSoMgr::GetSo<WeaponBaseDtSo>(weaponId);
  if (!dt) {
    engine::Log::error("Weapon", "武器数据不存在：", weaponId);
    return nullptr;
  }
  _weaponDatum[weaponId] = dt;
  return dt;
}
