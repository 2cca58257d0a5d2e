// QmTools: small shared helpers of the game (damage fall-off, random placement, platform).
#pragma once
#include <vector>

#include "engine/app/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Node;
}

class QmTools {
 public:
  // damage when distance is less than radius, else 0.
  static int GetDistanceDamage(int damage, float distance, float radius);
  static float GetDistanceDamage(float damage, float distance, float radius);
  // A point on the horizontal circle of radius around pos, at an angle drawn between
  // angle.x and angle.y degrees: (pos.x + r sin a, pos.y, pos.z + r cos a).
  static engine::Vec3 RandomPos(const engine::Vec3& pos, float radius, const engine::Vec2& angle);
  // A point at a distance drawn from radiusRange and an angle drawn from 0..360 degrees
  // around beginPos, at the same height.
  static engine::Vec3 RandomPos(const engine::Vec3& beginPos, const engine::Vec2& radiusRange);
  // True on phones and tablets (Android, iOS).
  static bool IsMobile();
  // Pops the nodes in one per frame: the i-th (from 0) starts ExtensionMethod::TweenOutBack
  // from scale 0 on frame i with a delay of `delay` x i. The first starts at once.
  static void TweenOutBack(const std::vector<engine::Node*>& nodes, float duration, float delay, engine::Ease ease);
};
