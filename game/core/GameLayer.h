// Scene layer numbers and the masks built from them (bit n stands for layer n). Cameras
// cull by these masks and physics queries filter by them.
#pragma once
#include <cstdint>

// The values are bit positions in a 32-bit mask, so each must be unique and lie between 0 and 31.
enum class EGameLayer : int32_t {
  HeadUi = 16,
  CharacterDamage = 17,
  SceneNear = 18,
  SceneFar = 19,
  StageItem = 20,
  RivalCharacter = 21,
  AmicableCharacter = 22,
  CameraRayScout = 23,
  Refuges = 27,
  RefugeWeapon = 28,
  RefugeZombie = 29,
  WeaponUp = 30,
  Fx = 31,
};

class GameLayer {
 public:
  // The shifted 1 is unsigned so that layer 31 (Fx) gives 0x80000000 without touching a sign bit.
  // CharacterDamage, 17, gives 0x00020000.
  static constexpr uint32_t Bit(EGameLayer l) { return 1u << static_cast<uint32_t>(l); }
  static constexpr uint32_t CameraRefuge = 0x78000000u;
  // Layers 16 to 22 make 0x007F0000 and Fx adds 0x80000000. CameraRayScout (23) and WeaponUp (30)
  // are left out.
  static constexpr uint32_t MainCameraMask = 0x807F0000u;
  static constexpr uint32_t MainCameraWeaponUp = 0x40000000u;
  // Both character layers together: 0x00200000 for layer 21 plus 0x00400000 for layer 22.
  static constexpr uint32_t ViewCharacter = 0x00600000u;
  static constexpr uint32_t ScoutLayer = 0x00800000u;
  static constexpr uint32_t ShootHitTargetAll = 0x001E0000u;
  // Unlike ShootHitTargetAll, this takes in the two character layers and leaves out
  // CharacterDamage and the scene layers; only StageItem is in both.
  static constexpr uint32_t ExplosiveHit = 0x00700000u;
  static constexpr uint32_t RivalCharacter = 0x00200000u;
  static constexpr uint32_t AmicableCharacter = 0x00400000u;
};

// These checks stop the build when a layer number and a written-out mask drift apart. The
// single-layer masks and ViewCharacter have no check, so renumbering their layers means changing
// them by hand.
static_assert(GameLayer::CameraRefuge == (GameLayer::Bit(EGameLayer::Refuges) | GameLayer::Bit(EGameLayer::RefugeWeapon) |
                                          GameLayer::Bit(EGameLayer::RefugeZombie) | GameLayer::Bit(EGameLayer::WeaponUp)));
static_assert(GameLayer::MainCameraMask ==
              (GameLayer::Bit(EGameLayer::HeadUi) | GameLayer::Bit(EGameLayer::CharacterDamage) | GameLayer::Bit(EGameLayer::SceneNear) |
               GameLayer::Bit(EGameLayer::SceneFar) | GameLayer::Bit(EGameLayer::StageItem) | GameLayer::Bit(EGameLayer::RivalCharacter) |
               GameLayer::Bit(EGameLayer::AmicableCharacter) | GameLayer::Bit(EGameLayer::Fx)));
static_assert(GameLayer::ShootHitTargetAll == (GameLayer::Bit(EGameLayer::CharacterDamage) | GameLayer::Bit(EGameLayer::SceneNear) |
                                               GameLayer::Bit(EGameLayer::SceneFar) | GameLayer::Bit(EGameLayer::StageItem)));
static_assert(GameLayer::ExplosiveHit == (GameLayer::Bit(EGameLayer::StageItem) | GameLayer::Bit(EGameLayer::RivalCharacter) |
                                          GameLayer::Bit(EGameLayer::AmicableCharacter)));
