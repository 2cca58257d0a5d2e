// SniperSceneObjHit: how a round damages a stage item ("SceneObj" colliders). The stage
// items set the handler when they load: explosives and plain alarms take the damage
// (UnderAttack(damage, 0)); cars and other items take none.
#pragma once
#include <cstdint>

namespace engine {
class Node;
}

struct SniperSceneObjHit {
  static inline void (*Handler)(engine::Node* hitObject, int32_t damage) = nullptr;
};
