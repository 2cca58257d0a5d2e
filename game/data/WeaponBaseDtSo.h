// WeaponBaseDtSo: the authored handling values of one weapon — zoom times, sway, recoil,
// reload and fire-rate gains at the highest levels, the scope's field of view and the gun
// camera placement. One asset per weapon at "GameDataSo/DataTable/<weapon id>"; WeaponModel
// combines the values with the weapon's upgrade levels. Every field has its default.
#pragma once
#include <optional>

#include "engine/app/Math.h"
#include "game/data/LocalDataSoBase.h"

// Where the gun camera sits out of and in the scope, and its field of view in the scope.
struct GunCameraInfo {
  engine::Vec3 GunCameraOutPos{0.f};
  engine::Vec3 GunCameraInPos{0.f};
  float InField = 0.f;
  template <typename V> void Visit(V& v) {
    v("GunCameraOutPos", GunCameraOutPos);
    v("GunCameraInPos", GunCameraInPos);
    v("InField", InField);
  }
};

class WeaponBaseDtSo : public LocalDataSoBase {
 public:
  static constexpr const char* TypeName = "WeaponBaseDtSo";
  const char* AssetTypeName() const override { return TypeName; }

  float attrReloadSpeed = 0.f;         // reload animation speed gain at the highest ReloadSpeed level
  float attrFireRateBase = 0.f;        // seconds between automatic shots
  float attrFireRate = 0.f;            // fraction the highest FireRate level takes off it
  float inOpticalSightTime = 0.6f;     // seconds to zoom into the scope
  float outOpticalSightTime = 0.4f;    // seconds to zoom out
  float attrZoomInSpeed = 0.f;         // fraction the highest ZoomInSpeed level takes off both
  engine::Vec3 attrStabilityPos{0.f};  // scope sway amplitude
  float attrStabilityDuration = 0.f;   // scope sway period
  float attrStabilitySpeed = 0.f;      // fraction the highest Stability level takes off the sway
  engine::Vec2 recoilBaseV{0.f};       // vertical recoil range
  engine::Vec2 recoilBaseH{0.f};       // horizontal recoil range
  float recoilCoefficient = 0.f;       // fraction the highest Stability level takes off recoil
  float attrSightRangeBase = 25.f;     // field of view through the scope
  float attrSightRangeV = 0.5f;        // not read by the game
  std::optional<::GunCameraInfo> GunCameraInfo;

  template <typename V> void Visit(V& v) {
    v("isChange", isChange);
    v("attrReloadSpeed", attrReloadSpeed);
    v("attrFireRateBase", attrFireRateBase);
    v("attrFireRate", attrFireRate);
    v("inOpticalSightTime", inOpticalSightTime);
    v("outOpticalSightTime", outOpticalSightTime);
    v("attrZoomInSpeed", attrZoomInSpeed);
    v("attrStabilityPos", attrStabilityPos);
    v("attrStabilityDuration", attrStabilityDuration);
    v("attrStabilitySpeed", attrStabilitySpeed);
    v("recoilBaseV", recoilBaseV);
    v("recoilBaseH", recoilBaseH);
    v("recoilCoefficient", recoilCoefficient);
    v("attrSightRangeBase", attrSightRangeBase);
    v("attrSightRangeV", attrSightRangeV);
    v("GunCameraInfo", GunCameraInfo);
  }
};
