/*
 * Starts an endless linear turn about the y axis on enable and ends it on destroy.
 */
#include "game/stage/ObjRotation.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

void ObjRotation::onEnable() {
  // A second enable would otherwise leave two tweens turning the same node. Each loop covers 360
  // degrees in 320 s, or 1.125 degrees per second.
  engine::Tweens::killTarget(&node());
  if (rotationType != EOjcRotation::Cloud)
    throw std::out_of_range("ObjRotation: rotation type " + std::to_string(static_cast<int>(rotationType)) + " is not Cloud");
  engine::Vec3 e = node().localEulerAngles();
  e.y = 0.f;
  node().setLocalEulerAngles(e);
  engine::Tweens::rotateLocal(node(), engine::Vec3(0.f, 360.f, 0.f), 320.f, engine::RotateMode::Euler)
      .setEase(engine::Ease::Linear)
      .setLoops(-1, engine::LoopType::Restart);
}

void ObjRotation::onDestroy() { engine::Tweens::killTarget(&node()); }
