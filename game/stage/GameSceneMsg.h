// GameSceneMsg: the stage items of the battle (static). It creates a stage's items after its
// characters, collects the exit points the safe-house doors report, keeps the live items for
// the tutorial guide and returns every item when the battle is cleared.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/app/StaticReset.h"

#include "engine/app/Math.h"
#include "game/characters/CharactersEvents.h"

namespace engine {
class Node;
}
class PrefabObject;
class StageItemObjBase;
class StageSo;

class GameSceneMsg {
 public:
  static inline std::vector<PrefabObject*> AllStagePrefabObjects;
  static inline std::vector<LoadCharacterData> StageObjs;
  static inline std::function<void()> LoadFinish;
  static inline std::vector<engine::Vec3> Exits;
  static inline std::vector<StageItemObjBase*> StageItems;

  // Registers its bus handlers (once, at start-up).
  static void Init();
  // Creates the current stage's items; `loadFinish` runs once all exist (and, in the siege
  // modes, an exit point is known).
  static void Load(std::function<void()> loadFinish);
  static void Load(const StageSo& stage, std::function<void()> loadFinish);
  // The exit point nearest to the node; the origin when there is none.
  static engine::Vec3 GetNearExitPos(const engine::Node* node);
  static void SceneObjDeath(int id) { (void)id; }
  static void EsBattleClear();
  static void ResetForTests();
  HG_STATIC_RESET(GameSceneMsg, ResetForTests);

 private:
  static void Loaded(PrefabObject* obj);
  static void TryFinish();
  static inline size_t _loaded = 0;
  static inline bool _finished = false;
};
