// WeaponModel: the player's arsenal (file "PdWeapon"): which guns are owned with the level
// of each upgraded attribute, and which gun is equipped for each weapon type. A first run
// owns every gun whose get type is Init, the last of each type equipped. This holds the
// record, its loading and saving, ownership and equipping; levels, values and upgrade offers
// belong with the weapons subsystem.
#pragma once
#include <cstdint>

#include "game/core/OrderedMap.h"
#include "game/data/ModelBase.h"
#include "game/weapons/EWeaponType.h"

class WeaponModel : public ModelBase {
 public:
  struct PdWeapon {
    static constexpr const char* TypeName = "PdWeapon";
    // Weapon id → attribute (EWeaponAttr value) → level; a gun is owned when it has an entry.
    OrderedMap<int32_t, OrderedMap<int32_t, int32_t>> Datum;
    // Weapon type (EWeaponType value) → the equipped weapon id.
    OrderedMap<int32_t, int32_t> Equips;
    template <typename V> void Visit(V& v) {
      v("Datum", Datum);
      v("Equips", Equips);
    }
  };

  // Reads the gun and level tables (ContentException when either is missing), then loads
  // the record or builds the first-run one.
  WeaponModel();
  ~WeaponModel() override;
  void DealSaveData() override { WaitSaveData(_pd); }

  static WeaponModel* Instance() { return _instance; }
  static PdWeapon& Pd() { return _pd; }

  // Owns the gun (no levels yet), equips it for its type and saves; nothing if owned.
  static void AddWeapon(int32_t weaponId);
  // Makes the gun the equipped one of its type and saves.
  static void Equip(int32_t weaponId);
  static bool CheckWeapon(int32_t weaponId) { return _pd.Datum.contains(weaponId); }
  static bool CheckWeaponType(EWeaponType type) { return _pd.Equips.contains(static_cast<int32_t>(type)); }
  // The equipped gun of the type, or -1.
  static int32_t CurEquipId(EWeaponType type);

 private:
  void LoadPd();
  static void Save();
  static PdWeapon _pd;
  static WeaponModel* _instance;
};
