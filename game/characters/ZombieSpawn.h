// ZombieSpawn: a point where extra zombies appear during a battle (scene items
// "pkSceneItem<n>"). It places itself on its record; a SpawnInfo record moves it to its
// BirthPos and carries a count and a time the spawner does not use.
#pragma once
#include <cstdint>

#include "game/pool/PrefabObj.h"

class ZombieSpawn : public PrefabObj {
 public:
  const char* typeName() const override { return "ZombieSpawn"; }
  int32_t editorId = 0;
  int32_t zombieCount = 0;
  float birthTime = 0.f;

 protected:
  void PrefabEnable() override;
};
