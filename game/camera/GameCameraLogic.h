// GameCameraLogic: the camera arm, the transform that holds the cameras. While a weapon is
// out it hangs under the weapon's camera root, so the weapon's animations move the view;
// after the battle it goes back to its first parent.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class WeaponControllerBase;

class GameCameraLogic : public engine::Component {
 public:
  const char* typeName() const override { return "GameCameraLogic"; }
  static GameCameraLogic* Instance() { return _instance; }
  // The weapon enabled last (set by the weapon when it is enabled).
  static void SetWeaponController(WeaponControllerBase* weapon) { _weapon = weapon; }
  static WeaponControllerBase* Weapon() { return _weapon; }
  static engine::Node* ArmTf() { return _armTf; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void EsEnterWeapon();
  void EsExitWeapon();
  static inline GameCameraLogic* _instance = nullptr;
  static inline WeaponControllerBase* _weapon = nullptr;
  static inline engine::Node* _armRoot = nullptr;
  static inline engine::Node* _armTf = nullptr;
};
