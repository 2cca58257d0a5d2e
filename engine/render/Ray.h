// Ray: a half-line in world space (origin, unit direction). Cameras hand them out for
// screen points; physics queries take them.
#pragma once
#include "engine/app/Math.h"

namespace engine {

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
