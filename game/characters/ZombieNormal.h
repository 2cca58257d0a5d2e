// ZombieNormal: the zombie of the template "pkObj_Zombies". Its skin (one figure per zombie
// kind, in data id order) is chosen by its data id (−1: the common walker, skin 0); every
// instance is a little taller or shorter than the next.
#pragma once
#include "game/characters/ZombieBase.h"

class ZombieNormal : public ZombieBase {
 public:
  const char* typeName() const override { return "ZombieNormal"; }
  float SightRadius() const { return sightRadius; }
  int CurSkinned() const { return _curSkinned; }
  void SetSkinned(int id) override;
  void EditorSetSkinned(int id) override { SetSkinned(id); }
  void CreateUiHeadPanel() override;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;

 private:
  int _curSkinned = -1;
};
