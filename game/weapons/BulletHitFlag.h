// BulletHitFlag: marks an object that only notes being shot (gas tanks, practice targets,
// tagged "GasTank" or "Target"); whoever owns the object reads and clears the flag.
#pragma once
#include "engine/scene/Component.h"

class BulletHitFlag : public engine::Component {
 public:
  const char* typeName() const override { return "BulletHitFlag"; }
  bool Hit = false;

 protected:
  bool wantsUpdate() const override { return false; }
};
