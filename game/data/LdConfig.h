// LdConfig: the game's authored configuration ("GameDataSo/DataTable/LdConfig"): talk and
// headshot timings, bestiary thresholds, hub view limits, explosion shakes, advert pacing,
// weapon attribute maxima, when hub functions open and when upgrades are offered.
// Loaded once by LdCenter::Init.
#pragma once
#include <cstdint>

#include "engine/app/Math.h"
#include "game/battle/ELookAtType.h"
#include "game/core/OrderedMap.h"
#include "game/data/EFunctionType.h"
#include "game/data/ExplosiveShake.h"
#include "game/data/LocalDataSoBase.h"
#include "game/data/LookAtInfo.h"
#include "game/weapons/EWeaponType.h"

class LdConfig : public LocalDataSoBase {
 public:
  static constexpr const char* TypeName = "LdConfig";
  const char* AssetTypeName() const override { return TypeName; }

  float sightHoldTime = 0.6f;      // not read by the game
  float inspectWeaponTime = 16.f;  // not read by the game
  float talkHoldTime = 3.f;        // seconds a talk bubble stays
  OrderedMap<ELookAtType, LookAtInfo> GameOverLookAtInfos;
  engine::Vec2 refugeAnglesVertical{-10.f, 10.f};    // hub view pitch limits (min, max)
  engine::Vec2 refugeAnglesHorizontal{-10.f, 10.f};  // hub view yaw limits (min, max)
  int32_t refugeDes1 = 3;                            // kills that discover a creature kind
  int32_t refugeDes2 = 3;                            // kills that show its second description
  float ExplosiveDuration = 0.f;                     // explosion shake time
  OrderedMap<EExplosiveShake, ExplosiveShake> ExplosiveShakes;
  int32_t talkDuration = 0;                                                       // seconds a zombie's line stays
  int32_t talkMin = 0, talkMax = 0;                                               // range of the wait between lines
  int32_t shootHeadTime = 0;                                                      // headshot streak window
  float scaleBeginValue = 0.f, scaleBeginDuration = 0.f, scaleEndDuration = 0.f;  // headshot slow motion
  int32_t newHandMission = 0, levelUpMission = 0;                                 // not read by the game
  int32_t asdShowStage = 0;                                                       // no interstitial up to this mission
  int32_t asdTime = 0;                                                            // seconds between interstitials
  OrderedMap<EWeaponAttr, int32_t> WeaponAttrMax;                                 // bar maximum per attribute
  OrderedMap<EFunctionType, int32_t> FunctionOpenMission;                         // mission from which each function opens
  int32_t weaponUpBegin = 0, weaponUpInterval = 0;                                // when the upgrade screen follows a win

  template <typename V> void Visit(V& v) {
    v("isChange", isChange);
    v("sightHoldTime", sightHoldTime);
    v("inspectWeaponTime", inspectWeaponTime);
    v("talkHoldTime", talkHoldTime);
    v("GameOverLookAtInfos", GameOverLookAtInfos);
    v("refugeAnglesVertical", refugeAnglesVertical);
    v("refugeAnglesHorizontal", refugeAnglesHorizontal);
    v("refugeDes1", refugeDes1);
    v("refugeDes2", refugeDes2);
    v("ExplosiveDuration", ExplosiveDuration);
    v("ExplosiveShakes", ExplosiveShakes);
    v("talkDuration", talkDuration);
    v("talkMin", talkMin);
    v("talkMax", talkMax);
    v("shootHeadTime", shootHeadTime);
    v("scaleBeginValue", scaleBeginValue);
    v("scaleBeginDuration", scaleBeginDuration);
    v("scaleEndDuration", scaleEndDuration);
    v("newHandMission", newHandMission);
    v("levelUpMission", levelUpMission);
    v("asdShowStage", asdShowStage);
    v("asdTime", asdTime);
    v("WeaponAttrMax", WeaponAttrMax);
    v("FunctionOpenMission", FunctionOpenMission);
    v("weaponUpBegin", weaponUpBegin);
    v("weaponUpInterval", weaponUpInterval);
  }
};
