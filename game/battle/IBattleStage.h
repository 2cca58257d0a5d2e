// IBattleStage: what the game modes ask of the battle's characters and stage objects: load
// them for a stage, the battle's kill counters and death record, the refugees that matter at
// the end, a character's look-at node and the zombie's win growl. By default the character
// registry and the stage objects answer; tests install their own.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/battle/BattleEvents.h"
#include "game/core/EventData.h"

namespace engine {
class Node;
}
class GamePrefabObject;
class IAttack;

class IBattleStage {
 public:
  virtual ~IBattleStage() = default;
  // The stage's zombies, refugees and spawn points under the mode's object; done when placed.
  virtual void LoadCharacters(GamePrefabObject* parent, std::function<void()> done) = 0;
  // The stage items and exits; done when placed.
  virtual void LoadStageObjects(std::function<void()> done) = 0;
  virtual int32_t KillZombieCount() const = 0;
  virtual int32_t HeadKillZombieCount() const = 0;
  virtual EdBattleDeathData& DeathData() = 0;
  // The first refugee still registered, the refugee that died last, the last refugee's attacker.
  virtual IAttack* CurRefugee() const = 0;
  virtual IAttack* CurDeathRefugee() const = 0;
  virtual IAttack* RefugeeAttacker() const = 0;
  // The zombie in a bus payload (the zombie-exit event), or none.
  virtual IAttack* AsZombie(IEventData& payload) const = 0;
  virtual bool IsZombie(IAttack* who) const = 0;
  // The node the view looks at on a character: the head or the body.
  virtual engine::Node* LookTf(IAttack* who, bool head) const = 0;
  virtual void WinGrowl(IAttack* zombie) = 0;
  // The battle's zombies in registry order with their kind ids, and the stage's items in list
  // order with their ids and nodes (what the tutorial guide can introduce).
  struct Zombie {
    IAttack* Who;
    int32_t KindId;
  };
  struct StageItem {
    int32_t Id;
    engine::Node* Tf;
  };
  virtual std::vector<Zombie> Zombies() const = 0;
  virtual std::vector<StageItem> StageItems() const = 0;

  // The one in use (the character registry's unless a test installed another).
  static IBattleStage& Current();
  // Installs one (nullptr: back to the empty stage). Not owned.
  static void Set(IBattleStage* stage);
};
