// IAttack: anything that can attack or be looked at (the player, zombies, refugees, explosive
// stage items): the node of a body part for cameras and game-over views, and its own root.
#pragma once
#include "game/characters/EHitBodyPartType.h"

namespace engine {
class Node;
}

class IAttack {
 public:
  virtual ~IAttack() = default;
  virtual engine::Node* GetLookTf(EHitBodyPartType part) = 0;
  virtual engine::Node* RootNode() = 0;
};
