// EnumNames: the written names of the enums that authored assets and save records store,
// so JSON can say "sceneTag": "Gas" instead of 2. EnumName gives "" for a value with no name.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "game/battle/EGameModeType.h"
#include "game/battle/ELookAtType.h"
#include "game/data/ECurrencyType.h"
#include "game/data/EFunctionType.h"
#include "game/data/ESceneTag.h"
#include "game/data/EShopRecommend.h"
#include "game/data/ExplosiveShake.h"
#include "game/weapons/EWeaponType.h"

// Translates enum values to their written names and back through one constant table per enum. The
// primary template is only declared, so using an enum that has no table fails to compile. EnumName
// and EnumFromName walk the same Items array in opposite directions, which keeps the two in step,
// and EnumKnown rests on EnumName.
template <typename E> struct EnumText;

// The pairs contain commas outside parentheses, which the preprocessor takes as argument
// separators. The variadic part collects the pieces and __VA_ARGS__ puts them back with their
// commas.
#define HG_ENUM_TEXT(E, ...) \
  template <> struct EnumText<E> { static constexpr std::pair<E, const char*> Items[] = {__VA_ARGS__}; };

// These strings are what stored data is matched against, so renaming one makes text with the old
// name unreadable. A new enumerator needs a pair here as well; until then EnumName gives an empty
// string for it and EnumFromName cannot produce it.
HG_ENUM_TEXT(EGameModeType, {EGameModeType::Non, "Non"}, {EGameModeType::ZombieClear, "ZombieClear"},
             {EGameModeType::ZombieSiege, "ZombieSiege"}, {EGameModeType::RefugeeSiege, "RefugeeSiege"},
             {EGameModeType::RefugeeProtect, "RefugeeProtect"})
HG_ENUM_TEXT(ELookAtType, {ELookAtType::LiveZombie, "LiveZombie"}, {ELookAtType::DeathZombie, "DeathZombie"},
             {ELookAtType::LiveRefugee, "LiveRefugee"}, {ELookAtType::DeathRefugee, "DeathRefugee"},
             {ELookAtType::GuideZombie, "GuideZombie"}, {ELookAtType::GuideItem, "GuideItem"},
             {ELookAtType::GuideHeadShot, "GuideHeadShot"}, {ELookAtType::Task, "Task"}, {ELookAtType::PlayerDeath, "PlayerDeath"})
HG_ENUM_TEXT(ESceneTag, {ESceneTag::Non, "Non"}, {ESceneTag::S1, "S1"}, {ESceneTag::Gas, "Gas"}, {ESceneTag::S3, "S3"},
             {ESceneTag::S4, "S4"}, {ESceneTag::S5, "S5"}, {ESceneTag::Repairs, "Repairs"}, {ESceneTag::Dock, "Dock"})
HG_ENUM_TEXT(EFunctionType, {EFunctionType::Guns, "Guns"}, {EFunctionType::Shop, "Shop"}, {EFunctionType::Dna, "Dna"},
             {EFunctionType::Refuge, "Refuge"})
HG_ENUM_TEXT(EExplosiveShake, {EExplosiveShake::UiBattle, "UiBattle"}, {EExplosiveShake::GunCamera, "GunCamera"},
             {EExplosiveShake::MainCamera, "MainCamera"})
HG_ENUM_TEXT(EShopRecommend, {EShopRecommend::Non, "Non"}, {EShopRecommend::Good, "Good"}, {EShopRecommend::BestValue, "BestValue"})
HG_ENUM_TEXT(ECurrencyType, {ECurrencyType::Ads, "Ads"}, {ECurrencyType::Gold, "Gold"}, {ECurrencyType::Gem, "Gem"},
             {ECurrencyType::Usd, "Usd"})
HG_ENUM_TEXT(EWeaponType, {EWeaponType::Sniper, "Sniper"}, {EWeaponType::Rocket, "Rocket"}, {EWeaponType::AssaultRifle, "AssaultRifle"},
             {EWeaponType::HandGun, "HandGun"})
HG_ENUM_TEXT(EWeaponAttr, {EWeaponAttr::Damage, "Damage"}, {EWeaponAttr::FireRate, "FireRate"}, {EWeaponAttr::ReloadSpeed, "ReloadSpeed"},
             {EWeaponAttr::Stability, "Stability"}, {EWeaponAttr::ZoomInSpeed, "ZoomInSpeed"},
             {EWeaponAttr::ExplosionRange, "ExplosionRange"}, {EWeaponAttr::Magazine, "Magazine"}, {EWeaponAttr::Silencer, "Silencer"},
             {EWeaponAttr::Sight, "Sight"})
#undef HG_ENUM_TEXT

template <typename E> const char* EnumName(E value) {
  // A linear search that returns the first match. The names are string literals, so the returned
  // pointer stays valid for the whole program.
  for (const auto& [v, name] : EnumText<E>::Items)
    if (v == value) return name;
  return "";
}
// Works because no table holds an empty name. ESceneTag::Non counts as known, since its name is
// "Non", while a value of 9 cast to ESceneTag does not.
template <typename E> bool EnumKnown(E value) { return *EnumName(value) != '\0'; }
template <typename E> std::optional<E> EnumFromName(std::string_view name) {
  // The comparison is by characters, over the full length and case-sensitive: "Gas" gives
  // ESceneTag::Gas, but "gas" and "Ga" give nothing.
  for (const auto& [v, n] : EnumText<E>::Items)
    if (name == n) return v;
  // An empty optional lets the caller tell an unknown name from a real value such as Non.
  return std::nullopt;
}
