// ExplosiveBase: a stage item that explodes when its hit points run out (only while the game
// is in Battling). A bullet (distance 0) sets it off at once; a blast that reaches it sets it
// off eDelay1 seconds per unit of distance later, which is what makes chains of barrels.
#pragma once
#include "game/characters/IAttack.h"
#include "game/stage/StageItemObjBase.h"

class ExplosiveBase : public StageItemObjBase, public IAttack {
 public:
  const char* typeName() const override { return "ExplosiveBase"; }
  void UnderAttack(int damage, float distance) override;
  engine::Node* GetLookTf(EHitBodyPartType) override { return &node(); }
  engine::Node* RootNode() override { return &node(); }
  virtual void Explosion() {}
  bool IsExploding() const { return _isExplosion; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  bool _isExplosion = false;
};
