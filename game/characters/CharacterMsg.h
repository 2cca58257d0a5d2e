// CharacterMsg: the battle's character registry (a pooled logic object, "pkLgcCharacterMsg",
// made once at start-up; its state is static and lives for the whole run). It turns the
// stage definition into zombies, refugees and spawn points, keeps the live zombies and
// refugees by Uid, spawns extra zombies during the battle (one every 2.8 s), counts kills
// and head kills, tallies deaths per data id, reports the two battle ends it owns (every
// zombie dead: a win; a refugee dead: a loss) and answers spatial queries.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/app/StaticReset.h"

#include "engine/app/Math.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/EGameModeType.h"
#include "game/characters/CharactersEvents.h"
#include "game/core/OrderedMap.h"
#include "game/pool/PrefabLogic.h"

class CharacterNpc;
class CharacterBase;
class GamePrefabObject;
class PrefabObject;
class IAttack;
class StageSo;

class CharacterMsg : public PrefabLogic {
 public:
  const char* typeName() const override { return "CharacterMsg"; }

  // Seconds between two extra zombies.
  static constexpr float BirthInterval = 2.8f;

  // --- state (see the header comment)
  static inline OrderedMap<int32_t, CharacterNpc*> Zombies;
  static inline OrderedMap<int32_t, CharacterNpc*> Refugees;
  static inline int32_t ZombieMaxCount = 0;
  static inline int32_t KilledZombies = 0;
  static inline int32_t RivalHeadshot = 0;
  static inline std::vector<engine::Vec3> ZombieBirthPos;
  static inline std::vector<LoadCharacterData> StageObjs;
  static inline std::vector<PrefabObject*> AllStagePrefabObjects;
  static inline EdBattleDeathData BattleDeathData;
  static inline std::function<void()> LoadFinish;
  static inline GamePrefabObject* CurPrefabObject = nullptr;
  static inline int32_t zombieCountMission = 0;
  static inline std::vector<engine::Node*> zombieSpawns;
  static inline bool EnableSpawn = false;
  static inline CharacterNpc* CurDeathRefugee = nullptr;
  static inline IAttack* Attacker = nullptr;

  // --- hooks the rest of the game fills in
  // The battle's end: every zombie dead (the last one given) and a refugee dead.
  static inline std::function<void(CharacterNpc* lastZombie)> OnAllZombiesDead;
  static inline std::function<void(CharacterNpc* refugee)> OnRefugeeDeath;
  // The zombie kind drawn for a stage zombie after the first (default: the bestiary's bag of
  // kinds killed so far, CreaturesModel::GetZombieId).
  static inline std::function<int32_t()> ZombieIdDraw;
  // The player as a character (zombies hunt it) and where it stands.
  static inline CharacterBase* Player = nullptr;
  static engine::Vec3 PlayerPos();
  // A point near the player for a zombie to close in on (default: 4 units in front).
  static inline std::function<engine::Vec3()> AttackPosHook;
  static engine::Vec3 GetAttackPos();

  // --- operations
  // Extra zombies for a stage level and mode: level / 15, at most 8 in ZombieClear and 7 in
  // the other modes. Throws std::out_of_range for a mode outside 1..4.
  static int32_t GetMissionZombieCount(int32_t level, EGameModeType mode);
  // Creates the current stage's characters and spawn points under the game scene's root;
  // `loadFinish` runs once every one exists.
  static void Load(GamePrefabObject* logicParent, std::function<void()> loadFinish);
  // Once the stage is placed, under the loading cover: makes every extra zombie the stage may
  // spawn and a head panel for every character, so none is made in the middle of the battle.
  static void PrepareCharacters();
  // At start-up, under its cover: the templates of zombies and refugees are read and every clip
  // of their animator graphs loaded, so the first figure of the first battle reads none.
  static void PrepareAhead();
  // The same for a given stage, level and mode (tests and tools).
  static void Load(const StageSo& stage, int32_t level, EGameModeType mode, GamePrefabObject* logicParent,
                   std::function<void()> loadFinish);
  // One zombie of a kind (-1: the common walker) at a point, under the game scene's root.
  static void SpawnZombie(int32_t id, const engine::Vec3& pos, const engine::Quat& rot = engine::Quat(1.f, 0.f, 0.f, 0.f),
                          std::function<void(CharacterNpc*)> ready = nullptr);
  static void SpawnRefugee(int32_t id, const engine::Vec3& pos, const engine::Quat& rot = engine::Quat(1.f, 0.f, 0.f, 0.f),
                           std::function<void(CharacterNpc*)> ready = nullptr);

  static int32_t RefugeeNum() { return static_cast<int32_t>(Refugees.size()); }
  static CharacterNpc* GetZombie() { return Zombies.empty() ? nullptr : Zombies.begin()->second; }
  static CharacterNpc* CurRefugee() { return Refugees.empty() ? nullptr : Refugees.begin()->second; }
  static CharacterNpc* GetNearestZombie(const engine::Vec3& pos);
  static CharacterNpc* GetNearestRefugee(const engine::Vec3& pos);
  static CharacterNpc* GetNearestZombie(const engine::Vec3& pos, float radius);
  static CharacterNpc* GetNearestRefugee(const engine::Vec3& pos, float radius);
  // True when at least one live zombie is within radius.
  static bool CheckRadiusEmpty(const engine::Vec3& pos, float radius);
  static CharacterNpc* GetRandomZombie();
  static engine::Vec3 GetRandomZombiePos();

  // The registrations and the clean-up, also called directly by tests.
  static void ErCharacterBirth(CharacterNpc& c);
  static void ErCharacterDeath(CharacterNpc& c);
  static void EsBattleEnter();
  static void EsBattling();
  static void EsBattleClear();
  // One spawner step of dt seconds.
  static void UpdateSpawner(float dt);
  static float BirthTimeLeft() { return _birthTime; }
  static void ResetForTests();
  HG_STATIC_RESET(CharacterMsg, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEvent() override;
  void PrefabUpdate() override;

 private:
  static void LoadStageObj();
  static void LoadedStageObj(PrefabObject* obj);
  static void ZombieDeath(CharacterNpc* zombie);
  static inline float _birthTime = 0.f;
  static inline size_t _loadedCount = 0;
  static inline CharacterMsg* _instance = nullptr;
};
