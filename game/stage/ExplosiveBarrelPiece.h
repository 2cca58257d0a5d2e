// ExplosiveBarrelPiece: the set of barrel fragments thrown by an explosion. The first set ever
// made records every node's local placement; each set put back into its pool returns its
// nodes (and their bodies) to those placements, ready for the next explosion.
#pragma once
#include <vector>
#include "engine/app/StaticReset.h"

#include "engine/app/Math.h"
#include "game/pool/PrefabObj.h"

class ExplosiveBarrelPiece : public PrefabObj {
 public:
  const char* typeName() const override { return "ExplosiveBarrelPiece"; }
  struct PosInfo {
    engine::Vec3 Pos;
    engine::Vec3 Scale;
    engine::Quat Rot;
  };
  static void ResetForTests() { _posInfos.clear(); }
  HG_STATIC_RESET(ExplosiveBarrelPiece, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabDisable() override;

 private:
  std::vector<engine::Node*> _tfs;
  static inline std::vector<PosInfo> _posInfos;
};
