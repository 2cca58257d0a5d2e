// WarningSound: a looping warning (the safe house's siren) that sounds while at least one
// live zombie is within `radius` of its node, checked once a second from the moment it is
// enabled. The first zombie to reach a safe house silences it for the rest of the battle.
//
// Template type "WarningSound": {"type": "WarningSound", "strSound": "pksWarningSiren", "radius": 14}
#pragma once
#include <string>

#include "engine/scene/Component.h"

class PrefabObject;

class CharacterNpc;

class WarningSound : public engine::Component {
 public:
  const char* typeName() const override { return "WarningSound"; }
  std::string strSound;
  float radius = 10.f;
  bool warningState = false;
  bool Checking() const { return _checking; }
  PrefabObject* Playing() const { return _prefabObject; }
  // One check (the component runs it every second).
  void CheckEmpty();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void StopSound();
  void EsZombieEnterSafeHouse(const CharacterNpc& zombie);
  PrefabObject* _prefabObject = nullptr;
  const engine::Node* _soundNode = nullptr;  // the playing sound's node (a child of ours)
  uint64_t _soundRequest = 0;
  bool _checking = false;
  float _untilCheck = 0.f;
};
