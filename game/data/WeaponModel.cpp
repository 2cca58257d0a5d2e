/*
 * Keeps the player's gun record and answers questions about it, mostly through static methods over
 * shared static state. The constructor reads the tables, resets the run-time lists, loads or
 * builds the record, then fills the per-type gun lists from it. Value getters look up an
 * attribute's level in the record and turn it into a number through the level table or the weapon
 * asset. Upgrade events write a new level into the same record, so later getters and offers work
 * from it. Adding, equipping, upgrading and deleting end in Save, which writes through the live
 * model.
 */
#include "game/data/WeaponModel.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "engine/app/Log.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtGuns.h"
#include "game/data/DtWeapon.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/data/WeaponBaseDtSo.h"
#include "game/data/WeaponModelSo.h"
#include "game/weapons/WeaponsEvents.h"

WeaponModel::PdWeapon WeaponModel::_pd;
WeaponModel* WeaponModel::_instance = nullptr;

namespace {
using PH = EventSystemEx::PayloadHandler;
// Empty results for the getters that return by reference; they must outlive the call, so a local
// would not do.
const std::vector<EWeaponAttr> kNoAttrs;
const std::vector<int32_t> kNoWeapons;
}  // namespace

WeaponUpAttrInfoBase::WeaponUpAttrInfoBase(int32_t weaponId, EWeaponAttr attrType, int32_t curLevel, int32_t curAttrValue,
                                           int32_t upAttrValue, int32_t maxAttrValue)
    : WeaponId(weaponId),
      AttrType(attrType),
      CurLevel(curLevel),
      CurAttrValue(curAttrValue),
      UpAttrValue(upAttrValue),
      MaxAttrValue(maxAttrValue),
      AttrName(WeaponModel::GetAttrName(attrType)) {}

WeaponModel::WeaponModel() {
  // The tables first: a model that cannot be made must leave nothing registered behind.
  if (auto e = DtGuns::Read()) throw ContentException(*e);
  if (auto e = DtWeapon::Read()) throw ContentException(*e);
  // Set before LoadPd, because a first run adds guns there and Save does nothing while _instance
  // is null.
  _instance = this;
  // Must come before LoadPd and SetEquipWeapon: it empties _allWeapons, which both of them may
  // fill.
  Init();
  EventSystemEx::Register<EGameEvent::DeleteWeapon>(PH::Of<&WeaponModel::EsDeleteWeapon>(this));
  EventSystemEx::Register<EGameEvent::WeaponUpAttr>(PH::Of<&WeaponModel::EsUpgradeAttr>(this));
  LoadPd();
  SetEquipWeapon();
}

WeaponModel::~WeaponModel() {
  // The handlers are bound to this object, so the same two pairs registered in the constructor are
  // taken out before it goes away.
  EventSystemEx::UnRegister<EGameEvent::DeleteWeapon>(PH::Of<&WeaponModel::EsDeleteWeapon>(this));
  EventSystemEx::UnRegister<EGameEvent::WeaponUpAttr>(PH::Of<&WeaponModel::EsUpgradeAttr>(this));
  // Cleared only if it still points here, so destroying an older model does not unhook a newer
  // one.
  if (_instance == this) _instance = nullptr;
}

// Puts the attribute lists, the offer rotations and their indexes back to the start of a run. The
// record _pd is not touched. The rotations have to be refilled here because NextOffer and
// GetUpgradePart erase from them.
void WeaponModel::Init() {
  using A = EWeaponAttr;
  _weaponTypes = {EWeaponType::Sniper, EWeaponType::Rocket, EWeaponType::AssaultRifle, EWeaponType::HandGun};
  _weaponAttr.clear();
  _weaponAttr[static_cast<int32_t>(EWeaponType::Sniper)] = {A::Damage,      A::Magazine,  A::FireRate,
                                                            A::ReloadSpeed, A::Stability, A::ZoomInSpeed};
  _weaponAttr[static_cast<int32_t>(EWeaponType::Rocket)] = {A::Damage, A::FireRate, A::ReloadSpeed, A::Stability, A::ZoomInSpeed};
  _weaponAttr[static_cast<int32_t>(EWeaponType::AssaultRifle)] = {A::Damage, A::Magazine, A::FireRate, A::ReloadSpeed, A::Stability};
  _weaponAttr[static_cast<int32_t>(EWeaponType::HandGun)] = {};
  _upgradeCoin = {A::Damage, A::Stability};
  _upgradeFree = {A::FireRate, A::ReloadSpeed, A::ZoomInSpeed};
  _upgradePart.clear();
  _upPartIndex = _upgradeCoinIndex = _upgradeFreeIndex = 0;
  _allWeapons.clear();
  // Indexing alone creates an empty gun list for each type, in the order of _weaponTypes.
  for (EWeaponType t : _weaponTypes) _allWeapons[static_cast<int32_t>(t)];
}

// The record and the instance pointer stay as they are. _allWeapons is left with empty lists,
// since SetEquipWeapon is not run again here.
void WeaponModel::ResetRunStateForTests() {
  Init();
  _weapons.clear();
  _curWeapon = nullptr;
  WeaponModelSo::ResetForTests();
}

void WeaponModel::LoadPd() {
  // A saved record is taken whole; the starting guns are given only when there is none.
  if (auto saved = LoadPrefsData<PdWeapon>()) {
    _pd = std::move(*saved);
    return;
  }
  // _pd is static and may still hold the record of an earlier model, so it is emptied before the
  // starting guns go in.
  _pd = PdWeapon{};
  for (int32_t id : DtGuns::GetInitGiveGuns()) AddWeapon(id);
}

// Rebuilds the per-type lists from the owned guns, in the record's order, which is also the order
// GetWeaponIdByIndex counts in. After a first run AddWeapon has already listed the guns, so the
// search keeps them from appearing twice.
void WeaponModel::SetEquipWeapon() {
  for (const auto& [id, attrs] : _pd.Datum) {
    if (!DtGuns::Datum().contains(id)) continue;  // a gun the table no longer lists
    auto& list = _allWeapons[DtGuns::GetTypeI(id)];
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  }
}

void WeaponModel::AddWeapon(int32_t weaponId) {
  if (CheckWeapon(weaponId)) return;
  auto& list = _allWeapons[DtGuns::GetTypeI(weaponId)];
  if (std::find(list.begin(), list.end(), weaponId) == list.end()) list.push_back(weaponId);
  // Indexing creates the empty level map, and that entry is what makes the gun owned. It has to
  // exist before Equip, which saves the record.
  _pd.Datum[weaponId];
  Equip(weaponId);
}

void WeaponModel::Equip(int32_t weaponId) {
  // There is one entry per type, so this replaces the gun equipped before it.
  _pd.Equips[DtGuns::GetTypeI(weaponId)] = weaponId;
  Save();
}

int32_t WeaponModel::CurEquipId(EWeaponType type) {
  auto it = _pd.Equips.find(static_cast<int32_t>(type));
  return it == _pd.Equips.end() ? -1 : it->second;
}

const std::vector<int32_t>& WeaponModel::AllWeapons(EWeaponType type) {
  auto it = _allWeapons.find(static_cast<int32_t>(type));
  return it == _allWeapons.end() ? kNoWeapons : it->second;
}

int32_t WeaponModel::GetWeaponIdByIndex(EWeaponType type, int32_t index) {
  const auto& list = AllWeapons(type);
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return -1;
  return list[static_cast<size_t>(index)];
}

const std::vector<EWeaponAttr>& WeaponModel::WeaponAttr(EWeaponType type) {
  auto it = _weaponAttr.find(static_cast<int32_t>(type));
  return it == _weaponAttr.end() ? kNoAttrs : it->second;
}

void WeaponModel::DeleteWeapon(int32_t weaponId) {
  if (!CheckWeapon(weaponId)) return;
  // The gun's levels go with its entry, so CheckWeapon turns false and GetLevelAttribute falls
  // back to 0.
  _pd.Datum.erase(weaponId);
  Save();
}

void WeaponModel::EsDeleteWeapon(const EventInt& data) { DeleteWeapon(data.Value); }
void WeaponModel::EsUpgradeAttr(const EdWeaponUpgradeAttribute& data) { UpgradeAttr(data); }

std::shared_ptr<WeaponBaseDtSo> WeaponModel::GetDt(int32_t weaponId) { return WeaponModelSo::GetDt(weaponId); }

void WeaponModel::SetCurWeapon(WeaponControllerBase* weapon) {
  _curWeapon = weapon;
  // A null weapon clears the current one without entering the list, and a weapon enabled again is
  // not listed twice.
  if (weapon && std::find(_weapons.begin(), _weapons.end(), weapon) == _weapons.end()) _weapons.push_back(weapon);
}

// The lists hold raw pointers and own nothing, so a controller must be forgotten before it is
// destroyed or CurWeapon and Weapons would hand out a dangling pointer.
void WeaponModel::ForgetWeapon(WeaponControllerBase* weapon) {
  _weapons.erase(std::remove(_weapons.begin(), _weapons.end(), weapon), _weapons.end());
  if (_curWeapon == weapon) _curWeapon = nullptr;
}

// --- levels and values ---

int32_t WeaponModel::GetLevelAttribute(int32_t weaponId, EWeaponAttr attr) {
  // Uses find, not indexing: a read must not create an entry, as that would make the gun owned. An
  // unowned gun and an attribute never upgraded both give level 0.
  auto w = _pd.Datum.find(weaponId);
  if (w == _pd.Datum.end()) return 0;
  auto a = w->second.find(static_cast<int32_t>(attr));
  return a == w->second.end() ? 0 : a->second;
}

int32_t WeaponModel::GetAtk(int32_t weaponId) {
  return DtWeapon::GetAttrValue(weaponId, EWeaponAttr::Damage, GetLevelAttribute(weaponId, EWeaponAttr::Damage));
}

int32_t WeaponModel::GetClip(int32_t weaponId) {
  return DtWeapon::GetAttrValue(weaponId, EWeaponAttr::Magazine, GetLevelAttribute(weaponId, EWeaponAttr::Magazine));
}

// Shared by the float getters below. Level 2 of 4 gives 0.5; the casts matter, since integer
// division would give 0.
float WeaponModel::Fraction(int32_t weaponId, EWeaponAttr attr) {
  const int32_t level = GetLevelAttribute(weaponId, attr);
  const int32_t max = DtWeapon::GetAttrMaxLevel(weaponId, attr);
  if (level == 0 || max <= 0) return 0.f;
  return static_cast<float>(level) / static_cast<float>(max);
}

// The gain shortens the time between shots: base 0.2, gain 0.5 and level 2 of 4 give 0.2 * (1 -
// 0.5 * 0.5) = 0.15. Without an asset the result is 0.
float WeaponModel::GetFireRate(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->attrFireRateBase * (1.f - dt->attrFireRate * Fraction(w, EWeaponAttr::FireRate)) : 0.f;
}
// A speed multiplier, so it grows from 1: gain 0.4 at half the levels gives 1.2. Without an asset
// it stays 1, the unchanged speed, where the time getters give 0.
float WeaponModel::GetAniReloadSpeed(int32_t w) {
  auto dt = GetDt(w);
  return dt ? 1.f + dt->attrReloadSpeed * Fraction(w, EWeaponAttr::ReloadSpeed) : 1.f;
}
float WeaponModel::GetZoomInTime(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->inOpticalSightTime * (1.f - dt->attrZoomInSpeed * Fraction(w, EWeaponAttr::ZoomInSpeed)) : 0.f;
}
// Zooming out shares the ZoomInSpeed level and gain with zooming in. With the default 0.4 seconds,
// a gain of 0.5 at the highest level leaves 0.2.
float WeaponModel::GetZoomOutTime(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->outOpticalSightTime * (1.f - dt->attrZoomInSpeed * Fraction(w, EWeaponAttr::ZoomInSpeed)) : 0.f;
}
float WeaponModel::GetAniZoomInSpeed(int32_t w) {
  auto dt = GetDt(w);
  return dt ? 1.f + dt->attrZoomInSpeed * Fraction(w, EWeaponAttr::ZoomInSpeed) : 1.f;
}
// The Stability level feeds four getters: sway time and sway amplitude shrink by
// attrStabilitySpeed, both recoil ranges by recoilCoefficient.
float WeaponModel::GetStabilityTime(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->attrStabilityDuration * (1.f - dt->attrStabilitySpeed * Fraction(w, EWeaponAttr::Stability)) : 0.f;
}
engine::Vec3 WeaponModel::GetStabilityPos(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->attrStabilityPos * (1.f - dt->attrStabilitySpeed * Fraction(w, EWeaponAttr::Stability)) : engine::Vec3(0.f);
}
engine::Vec2 WeaponModel::GetRecoilV(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->recoilBaseV * (1.f - dt->recoilCoefficient * Fraction(w, EWeaponAttr::Stability)) : engine::Vec2(0.f);
}
engine::Vec2 WeaponModel::GetRecoilH(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->recoilBaseH * (1.f - dt->recoilCoefficient * Fraction(w, EWeaponAttr::Stability)) : engine::Vec2(0.f);
}
float WeaponModel::GetField(int32_t w) {
  auto dt = GetDt(w);
  return dt ? dt->attrSightRangeBase : 0.f;
}

// --- upgrades and offers ---

void WeaponModel::UpgradeAttr(const EdWeaponUpgradeAttribute& e) {
  // Without this check the indexing below would create an entry and so hand the player an unowned
  // gun.
  if (!CheckWeapon(e.WeaponId)) return;
  _pd.Datum[e.WeaponId][static_cast<int32_t>(e.AttrType)] = e.Level;
  Save();
}

// Gives 0 when the config is not loaded or does not list the attribute.
int32_t WeaponModel::MaxAttrValue(EWeaponAttr attr) {
  if (!LdCenter::LdConfig) return 0;
  const auto& m = LdCenter::LdConfig->WeaponAttrMax;
  auto it = m.find(attr);
  return it == m.end() ? 0 : it->second;
}

std::unique_ptr<WeaponUpAttrInfoBase> WeaponModel::GetUpAttrs(int32_t weaponId, EWeaponAttr attr) {
  const int32_t level = GetLevelAttribute(weaponId, attr);
  if (level >= DtWeapon::GetAttrMaxLevel(weaponId, attr)) return nullptr;
  // The row of the current level, not the next one, holds the present value, the gain and the cost
  // of the step up.
  const DtLevelInfo* row = DtWeapon::GetLevelInfo(weaponId, attr, level);
  if (!row) return nullptr;
  // The coin rotation's attributes (the list itself shrinks as they reach their maximum).
  const bool coin = attr == EWeaponAttr::Damage || attr == EWeaponAttr::Stability;
  if (coin) {
    auto info = std::make_unique<WeaponUpAttrInfoCoin>(weaponId, attr, level, row->value, row->upV, MaxAttrValue(attr));
    info->ExpendCoin = row->consume;
    return info;
  }
  return std::make_unique<WeaponUpAttrInfoFree>(weaponId, attr, level, row->value, row->upV, MaxAttrValue(attr));
}

// Walks the rotation for the equipped sniper rifle and gives the next attribute that can still be
// offered. With damage and stability both open, calls give damage, stability, then damage again as
// index 2 wraps to 0. Both list and index are the caller's static members, so the position carries
// over between calls.
std::unique_ptr<WeaponUpAttrInfoBase> WeaponModel::NextOffer(std::vector<EWeaponAttr>& list, int32_t& index) {
  const int32_t weaponId = CurEquipId(EWeaponType::Sniper);
  while (!list.empty()) {
    // Checked on each pass, because the last call may have moved the index past the end and an
    // erase may have shortened the list.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) index = 0;
    const EWeaponAttr attr = list[static_cast<size_t>(index)];
    if (auto offer = GetUpAttrs(weaponId, attr)) {
      // Moved on only after a hit; after an erase the next attribute slides into the same index.
      ++index;
      return offer;
    }
    list.erase(list.begin() + index);  // at its maximum: out of the rotation for this run
  }
  return nullptr;
}

std::unique_ptr<WeaponUpAttrInfoBase> WeaponModel::GetUpgradeCoin() { return NextOffer(_upgradeCoin, _upgradeCoinIndex); }
std::unique_ptr<WeaponUpAttrInfoBase> WeaponModel::GetUpgradeFree() { return NextOffer(_upgradeFree, _upgradeFreeIndex); }

std::unique_ptr<WeaponUpAttrInfoBase> WeaponModel::GetAttrUp(EWeaponUpgradeType type) {
  // Any type other than Coin takes the free rotation.
  return type == EWeaponUpgradeType::Coin ? GetUpgradeCoin() : GetUpgradeFree();
}

std::optional<WeaponModel::UpgradePartInfo> WeaponModel::GetPart(int32_t weaponId, EWeaponAttr attr) {
  const int32_t level = GetLevelAttribute(weaponId, attr);
  if (level >= DtWeapon::GetAttrMaxLevel(weaponId, attr)) return std::nullopt;
  const DtLevelInfo* row = DtWeapon::GetLevelInfo(weaponId, attr, level);
  // The gun table is asked for a part only when it lists the gun.
  const DtGunPartData* part = DtGuns::Datum().contains(weaponId) ? DtGuns::GetPart(weaponId, attr) : nullptr;
  if (!row || !part) return std::nullopt;
  UpgradePartInfo info;
  info.WeaponId = weaponId;
  info.PartData = *part;
  info.Coin = row->consume;
  info.Level = level + 1;
  info.Value = row->upV;
  // The icon name joins the gun id and the attribute's number: gun 1001 with attribute value 2
  // gives "1001_2".
  info.Icon = std::to_string(weaponId) + "_" + std::to_string(static_cast<int32_t>(attr));
  return info;
}

std::optional<WeaponModel::UpgradePartInfo> WeaponModel::GetUpgradePart() {
  const int32_t weaponId = CurEquipId(EWeaponType::Sniper);
  if (weaponId < 0 || !DtGuns::Datum().contains(weaponId)) return std::nullopt;
  // Each gun gets its own copy of the table's list on first use, so the erase below shortens the
  // copy and not the table.
  if (!_upgradePart.contains(weaponId)) _upgradePart[weaponId] = DtGuns::GetAttr(weaponId);
  auto& list = _upgradePart[weaponId];
  while (!list.empty()) {
    // One index serves all guns, so after a switch to a gun with a shorter list it may lie past
    // the end and wraps to 0.
    if (_upPartIndex < 0 || static_cast<size_t>(_upPartIndex) >= list.size()) _upPartIndex = 0;
    if (auto part = GetPart(weaponId, list[static_cast<size_t>(_upPartIndex)])) {
      ++_upPartIndex;
      return part;
    }
    list.erase(list.begin() + _upPartIndex);
  }
  return std::nullopt;
}

// True at the first mission and then at every interval after it: begin 3 and interval 2 give 3, 5,
// 7. Without a config both values are 0, so only mission 0 passes.
bool WeaponModel::TryShowWeaponUp(int32_t mission) {
  const int32_t begin = LdCenter::LdConfig ? LdCenter::LdConfig->weaponUpBegin : 0;
  const int32_t interval = LdCenter::LdConfig ? LdCenter::LdConfig->weaponUpInterval : 0;
  if (mission < begin) return false;
  if (mission == begin) return true;
  // Must stand before the modulo, which would divide by zero on an interval of 0.
  if (interval <= 0) return false;
  return (mission - begin) % interval == 0;
}

// --- display ---

std::string WeaponModel::GetTypeName(EWeaponType type) {
  switch (type) {
    case EWeaponType::Sniper: return "SNIPER RIFLES";
    case EWeaponType::Rocket: return "EXPLOSIVES";
    case EWeaponType::AssaultRifle: return "ASSAULT RIFLE";
    default: return "";
  }
}

std::string WeaponModel::GetAttrName(EWeaponAttr attr) {
  switch (attr) {
    case EWeaponAttr::Damage: return "DAMAGE";
    case EWeaponAttr::FireRate: return "FIRE RATE";
    case EWeaponAttr::ReloadSpeed: return "RELOAD SPEED";
    case EWeaponAttr::Stability: return "STABILITY";
    case EWeaponAttr::ZoomInSpeed: return "ZOOM-IN SPEED";
    case EWeaponAttr::ExplosionRange: return "EXPLOSION RANGE";
    case EWeaponAttr::Magazine: return "MAGAZINE";
    default: return "";
  }
}

std::vector<WeaponShowAttrInfo> WeaponModel::GetAttrInfo(int32_t weaponId) {
  std::vector<WeaponShowAttrInfo> rows;
  const auto& attrs = WeaponAttr(DtGuns::GetType(weaponId));
  for (EWeaponAttr attr : attrs) {
    try {
      const int32_t level = GetLevelAttribute(weaponId, attr);
      rows.emplace_back(GetAttrName(attr), MaxAttrValue(attr), DtWeapon::GetAttrValue(weaponId, attr, level),
                        DtWeapon::GetMaxInfo(weaponId, attr));
    } catch (const std::exception& e) {
      // Logged here to name the gun, then thrown on, so the caller gets no partial list of rows.
      std::cerr << "WeaponModel.GetAttrInfo " << weaponId << ": " << e.what() << "\n";
      throw;
    }
  }
  return rows;
}

std::string WeaponModel::GetAllWeaponInfo() {
  std::ostringstream s;
  // Attributes are printed as their stored numbers, not through GetAttrName. Guns without upgrades
  // still get a block, with no level lines.
  for (const auto& [id, attrs] : _pd.Datum) {
    s << "---------------------- < " << id << " > ----------------------\n";
    s << "|\t 武器属性：\n";
    for (const auto& [attr, level] : attrs) s << "|\t \t" << attr << ":" << level << "\n";
    s << "---------------------- < End > ----------------------\n\n";
  }
  return s.str();
}

std::string WeaponModel::GetWeaponInfo(int32_t weaponId) {
  auto it = _pd.Datum.find(weaponId);
  if (it == _pd.Datum.end()) return "未获得此武器";
  std::ostringstream s;
  s << "\t 武器属性：\n";
  for (const auto& [attr, level] : it->second) s << "\t" << attr << ":" << level << "\t";
  return s.str();
}

// Writes the whole record each time. The callers are static and can run without a model; then the
// change stays in memory only.
void WeaponModel::Save() {
  if (_instance) _instance->DirectSaveData(_pd);
}
