// ExplosionBarrel: the explosive barrel (and gas tank). Its explosion shakes the view, plays
// the blast, leaves a scorch effect on the ground below, throws its fragments and, 0.1 s later,
// hurts every character strictly inside eRadius for the full eAtn (as a body hit, never a head
// death) and sets off other items inside it; it also draws zombies within wRadius.
#pragma once
#include <vector>

#include "game/stage/ExplosiveBase.h"

class CharacterBase;

class ExplosionBarrel : public ExplosiveBase {
 public:
  const char* typeName() const override { return "ExplosionBarrel"; }
  void PrefabAwake() override;
  void Explosion() override;
  // The blast itself (run 0.1 s after the fragments appear).
  void Blast();

 private:
  engine::Collider* _colliders[100] = {};
  std::vector<StageItemObjBase*> _hitSceneObjs;
  std::vector<CharacterBase*> _hitCharacters;
};
