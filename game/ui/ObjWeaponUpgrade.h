// ObjWeaponUpgrade: the 3D view behind the upgrade screen ("pkObjWeaponUpgrade", a pooled
// item far below the stage). It switches the main camera to the upgrade layer on a flat
// background, moves and turns the player to look at its stand, and shows the gun's display
// model "pkWeaponUpgrade<id>" there; the model is swapped only when the gun changed.
#pragma once
#include <cstdint>

#include "engine/app/Math.h"
#include "game/pool/PrefabObject.h"

namespace engine {
class Node;
}  // namespace engine

class ObjWeaponUpgrade : public PrefabObject {
 public:
  const char* typeName() const override { return "ObjWeaponUpgrade"; }

  engine::Vec4 backgroundColor{0.11f, 0.12f, 0.13f, 1.f};
  engine::Node* tfLook = nullptr;
  engine::Node* tfPos = nullptr;
  engine::Node* tfRoot = nullptr;

  void Init(int32_t weaponId);
  static int32_t CurWeaponId() { return _curWeaponId; }
  static GamePrefabObject* WeaponModelObj() { return _weaponModel; }
  static void ResetForTests();

 protected:
  void onDestroy() override;

 private:
  static inline GamePrefabObject* _weaponModel = nullptr;
  static inline int32_t _curWeaponId = -1;
};
