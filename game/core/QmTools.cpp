/*
 * Computes damage, random positions and the platform check without keeping any state, and staggers
 * a pop-in across several nodes through ExtensionMethod.
 */
#include "game/core/QmTools.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/ExtensionMethod.h"

// A hard cut-off, not a gradual fall-off: with damage 50 and radius 5, distance 4.9 gives 50 and
// distance 5 gives 0.
int QmTools::GetDistanceDamage(int damage, float distance, float radius) { return distance < radius ? damage : 0; }
float QmTools::GetDistanceDamage(float damage, float distance, float radius) { return distance < radius ? damage : 0.f; }

engine::Vec3 QmTools::RandomPos(const engine::Vec3& pos, float radius, const engine::Vec2& angle) {
  // Angle 0 points along +z and 90 along +x: from (1, 0, 1) with radius 2, 90 degrees gives (3, 0,
  // 1).
  const float a = glm::radians(engine::Random::range(angle.x, angle.y));
  return {pos.x + radius * std::sin(a), pos.y, pos.z + radius * std::cos(a)};
}

engine::Vec3 QmTools::RandomPos(const engine::Vec3& beginPos, const engine::Vec2& radiusRange) {
  const float r = engine::Random::range(radiusRange.x, radiusRange.y);
  return RandomPos(beginPos, r, engine::Vec2(0.f, 360.f));
}

bool QmTools::IsMobile() {
  const char* p = SDL_GetPlatform();
  return std::strcmp(p, "Android") == 0 || std::strcmp(p, "iOS") == 0;
}

void QmTools::TweenOutBack(const std::vector<engine::Node*>& nodes, float duration, float delay, engine::Ease ease) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    engine::Node* n = nodes[i];
    // A null entry is skipped but still uses up its index, so the nodes after it keep their later
    // frame and longer delay.
    if (!n) continue;
    // This delay comes on top of the frame wait: with delay 0.05, node 2 waits two frames and then
    // 0.1 seconds. Until its frame comes, a node keeps its current scale.
    const float d = delay * static_cast<float>(i);
    if (i == 0) {
      ExtensionMethod::TweenOutBack(*n, 0.f, duration, d, ease);
      continue;
    }
    // One node per frame, like a routine that yields a frame after each.
    engine::Tweens::delayFrames(static_cast<int>(i)).setOwner(n).onComplete([n, duration, d, ease] {
      ExtensionMethod::TweenOutBack(*n, 0.f, duration, d, ease);
    });
  }
}
