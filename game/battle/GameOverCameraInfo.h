// GameOverCameraInfo: what the end-of-battle view turns to: the kind of target (the key of
// the configuration's stop distance and camera height) and the node to look at (none when
// the battle ended with nobody to look at).
#pragma once
#include "game/battle/ELookAtType.h"

namespace engine {
class Node;
}

struct GameOverCameraInfo {
  ELookAtType LookAtType = ELookAtType::LiveZombie;
  engine::Node* TfTarget = nullptr;
  void SetInfo(ELookAtType type, engine::Node* tf) {
    LookAtType = type;
    TfTarget = tf;
  }
};
