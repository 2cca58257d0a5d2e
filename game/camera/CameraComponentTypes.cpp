// The cameras' template component types (no parameters): AimCamera, GameMainCamera,
// GunCamera (on its own camera, drawn over the world), GameCameraLogic (on the camera arm).
#include "game/camera/CameraComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/camera/AimCamera.h"
#include "game/camera/GameCameraLogic.h"
#include "game/camera/GameMainCamera.h"
#include "game/camera/GunCamera.h"

void RegisterCameraComponentTypes() {
  engine::ComponentRegistry::addSimple<AimCamera>("AimCamera");
  engine::ComponentRegistry::addSimple<GameMainCamera>("GameMainCamera");
  engine::ComponentRegistry::addSimple<GunCamera>("GunCamera");
  engine::ComponentRegistry::addSimple<GameCameraLogic>("GameCameraLogic");
}
