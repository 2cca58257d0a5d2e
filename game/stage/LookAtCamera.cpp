/*
 * Mirrors its node once on the x axis, then turns it toward the current camera on each update.
 */
#include "game/stage/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/camera/GameMainCamera.h"

void LookAtCamera::onStart() { node().setLocalScale(engine::Vec3(-1.f, 1.f, 1.f)); }

void LookAtCamera::onUpdate() {
  const engine::Camera* cam = GameMainCamera::CurCamera();
  if (!cam) return;
  const engine::Vec3 to = cam->node().position() - node().position();
  // Closer than 0.0001 units there is no usable direction to normalize, so the last rotation
  // stays.
  if (glm::dot(to, to) < 1e-8f) return;
  node().setRotation(engine::lookRotation(glm::normalize(to), engine::Vec3(0.f, 1.f, 0.f)));
}
