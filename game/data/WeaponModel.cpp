#include "game/data/WeaponModel.h"

#include "game/data/DtGuns.h"
#include "game/data/DtWeapon.h"

WeaponModel::PdWeapon WeaponModel::_pd;
WeaponModel* WeaponModel::_instance = nullptr;

WeaponModel::WeaponModel() {
  if (auto e = DtGuns::Read()) throw ContentException(*e);
  if (auto e = DtWeapon::Read()) throw ContentException(*e);
  _instance = this;
  LoadPd();
}

WeaponModel::~WeaponModel() {
  if (_instance == this) _instance = nullptr;
}

void WeaponModel::LoadPd() {
  if (auto saved = LoadPrefsData<PdWeapon>()) {
    _pd = std::move(*saved);
    return;
  }
  _pd = PdWeapon{};
  for (int32_t id : DtGuns::GetInitGiveGuns()) AddWeapon(id);
}

void WeaponModel::AddWeapon(int32_t weaponId) {
  if (CheckWeapon(weaponId)) return;
  _pd.Datum[weaponId];
  Equip(weaponId);
}

void WeaponModel::Equip(int32_t weaponId) {
  _pd.Equips[DtGuns::GetTypeI(weaponId)] = weaponId;
  Save();
}

int32_t WeaponModel::CurEquipId(EWeaponType type) {
  auto it = _pd.Equips.find(static_cast<int32_t>(type));
  return it == _pd.Equips.end() ? -1 : it->second;
}

void WeaponModel::Save() {
  if (_instance) _instance->DirectSaveData(_pd);
}
