// WeaponModel: the player's arsenal (file "PdWeapon"): which guns are owned with the level
// of each upgraded attribute, and which gun is equipped for each weapon type. A first run
// owns every gun whose get type is Init, the last of each type equipped. Levels index the
// gun's rows in the level table: integer attributes (damage, magazine) read the row, float
// attributes scale the weapon asset's base by level / highest level. After a won mission the
// model offers upgrades in rotation (coins: damage and stability; reward video: fire rate,
// reload and zoom speed; parts: the gun table's list).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "game/core/EventData.h"
#include "game/core/OrderedMap.h"
#include "game/data/DtGuns.h"
#include "game/data/ModelBase.h"
#include "game/weapons/EWeaponType.h"
#include "game/weapons/WeaponsEvents.h"

class WeaponBaseDtSo;
class WeaponControllerBase;

// One attribute offer of the after-mission screen: the level it starts from and its values.
struct WeaponUpAttrInfoBase {
  WeaponUpAttrInfoBase(int32_t weaponId, EWeaponAttr attrType, int32_t curLevel, int32_t curAttrValue, int32_t upAttrValue,
                       int32_t maxAttrValue);
  virtual ~WeaponUpAttrInfoBase() = default;
  int32_t WeaponId;
  EWeaponAttr AttrType;
  int32_t CurLevel;
  int32_t CurAttrValue;  // the level row's value
  int32_t UpAttrValue;   // the row's shown gain
  int32_t MaxAttrValue;  // display maximum of the attribute
  std::string AttrName;
};
// Paid with coins: the row's cost.
struct WeaponUpAttrInfoCoin : WeaponUpAttrInfoBase {
  using WeaponUpAttrInfoBase::WeaponUpAttrInfoBase;
  int32_t ExpendCoin = 0;
};
// Free after a reward video.
struct WeaponUpAttrInfoFree : WeaponUpAttrInfoBase {
  using WeaponUpAttrInfoBase::WeaponUpAttrInfoBase;
};

// A display row of the weapon screen.
struct WeaponShowAttrInfo {
  WeaponShowAttrInfo(std::string attrName, int32_t maxValue, int32_t curValue, int32_t upperValue)
      : AttrName(std::move(attrName)), MaxValue(maxValue), CurValue(curValue), UpperValue(upperValue) {}
  std::string AttrName;
  int32_t MaxValue;
  int32_t CurValue;
  int32_t UpperValue;  // the last row's value, or 999999 without a table
};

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
  enum class EWeaponUpgradeType : int32_t { Coin = 0, Rv = 1 };

  // A part offer: the part row, its cost, the level it upgrades to and its icon.
  struct UpgradePartInfo {
    int32_t WeaponId = 0;
    DtGunPartData PartData;
    int32_t Coin = 0;
    int32_t Level = 0;
    int32_t Value = 0;
    std::string Icon;
  };

  // Reads the gun and level tables (ContentException when either is missing), registers the
  // upgrade and delete handlers, then loads the record or builds the first-run one.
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
  // The index-th owned gun of the type, or -1.
  static int32_t GetWeaponIdByIndex(EWeaponType type, int32_t index);
  static const std::vector<int32_t>& AllWeapons(EWeaponType type);
  static const std::vector<EWeaponType>& WeaponTypes() { return _weaponTypes; }
  // The attributes the weapon screen shows for a type, in display order.
  static const std::vector<EWeaponAttr>& WeaponAttr(EWeaponType type);

  // The weapon's data asset, cached; nullptr (logged) when it is missing.
  static std::shared_ptr<WeaponBaseDtSo> GetDt(int32_t weaponId);

  // Every weapon controller enabled so far, and the one enabled last.
  static void SetCurWeapon(WeaponControllerBase* weapon);
  static WeaponControllerBase* CurWeapon() { return _curWeapon; }
  static const std::vector<WeaponControllerBase*>& Weapons() { return _weapons; }
  // A weapon object going away for good (pool teardown) leaves the lists.
  static void ForgetWeapon(WeaponControllerBase* weapon);

  // Levels and the values they give.
  static int32_t GetLevelAttribute(int32_t weaponId, EWeaponAttr attr);
  static int32_t GetAtk(int32_t weaponId);
  static int32_t GetClip(int32_t weaponId);
  static float GetFireRate(int32_t weaponId);
  static float GetAniReloadSpeed(int32_t weaponId);
  static float GetZoomInTime(int32_t weaponId);
  static float GetZoomOutTime(int32_t weaponId);
  static float GetAniZoomInSpeed(int32_t weaponId);
  static float GetStabilityTime(int32_t weaponId);
  static engine::Vec3 GetStabilityPos(int32_t weaponId);
  static engine::Vec2 GetRecoilV(int32_t weaponId);
  static engine::Vec2 GetRecoilH(int32_t weaponId);
  static float GetField(int32_t weaponId);

  // Upgrades (the WeaponUpAttr handler): stores the level as sent for an owned gun and saves.
  static void UpgradeAttr(const EdWeaponUpgradeAttribute& e);
  static void DeleteWeapon(int32_t weaponId);
  // Offers (none when every attribute of the rotation is at its maximum).
  static std::unique_ptr<WeaponUpAttrInfoBase> GetAttrUp(EWeaponUpgradeType type);
  static std::unique_ptr<WeaponUpAttrInfoBase> GetUpgradeCoin();
  static std::unique_ptr<WeaponUpAttrInfoBase> GetUpgradeFree();
  static std::unique_ptr<WeaponUpAttrInfoBase> GetUpAttrs(int32_t weaponId, EWeaponAttr attr);
  static std::optional<UpgradePartInfo> GetUpgradePart();
  static std::optional<UpgradePartInfo> GetPart(int32_t weaponId, EWeaponAttr attr);
  // Whether the upgrade screen follows this won mission.
  static bool TryShowWeaponUp(int32_t mission);

  // Display.
  static std::string GetTypeName(EWeaponType type);
  static std::string GetAttrName(EWeaponAttr attr);
  static std::vector<WeaponShowAttrInfo> GetAttrInfo(int32_t weaponId);
  static std::string GetAllWeaponInfo();
  static std::string GetWeaponInfo(int32_t weaponId);

  // Tests: the run-time lists (rotations, controllers, data assets) back to a fresh run.
  static void ResetRunStateForTests();

 private:
  static void Init();
  void LoadPd();
  static void SetEquipWeapon();
  static void Save();
  static int32_t MaxAttrValue(EWeaponAttr attr);
  // Level L and highest level M of an attribute as a fraction (0 when M is 0 or L is 0).
  static float Fraction(int32_t weaponId, EWeaponAttr attr);
  static std::unique_ptr<WeaponUpAttrInfoBase> NextOffer(std::vector<EWeaponAttr>& list, int32_t& index);
  void EsDeleteWeapon(const EventInt& data);
  void EsUpgradeAttr(const EdWeaponUpgradeAttribute& data);

  static PdWeapon _pd;
  static WeaponModel* _instance;
  static inline std::vector<EWeaponType> _weaponTypes;
  static inline OrderedMap<int32_t, std::vector<int32_t>> _allWeapons;
  static inline OrderedMap<int32_t, std::vector<EWeaponAttr>> _weaponAttr;
  static inline std::vector<WeaponControllerBase*> _weapons;
  static inline WeaponControllerBase* _curWeapon = nullptr;
  static inline std::vector<EWeaponAttr> _upgradeCoin;
  static inline std::vector<EWeaponAttr> _upgradeFree;
  static inline OrderedMap<int32_t, std::vector<EWeaponAttr>> _upgradePart;
  static inline int32_t _upPartIndex = 0;
  static inline int32_t _upgradeCoinIndex = 0;
  static inline int32_t _upgradeFreeIndex = 0;
};
