// CreaturesModel: the bestiary's record of kills (file "PdCreaturesKilledData"): kills per
// zombie kind with its new-discovery mark, and refugee deaths per refugee. A first run starts
// empty. A won battle's deaths are added (SyncBattleData); a kind is discovered once
// LdConfig::refugeDes1 of it have died, and stays marked new (the red point) until its
// description is opened in the bestiary (SetCreatureRedState).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/OrderedMap.h"
#include "game/data/ModelBase.h"

struct EdBattleDeathData;
struct EventInt;

class CreaturesModel : public ModelBase {
 public:
  struct CreatureData {
    int32_t killed = 0;     // total kills of that kind
    bool redState = false;  // new: its description has not been opened since its first kill
    template <typename V> void Visit(V& v) {
      v("killed", killed);
      v("redState", redState);
    }
  };
  struct PdCreaturesKilledData {
    static constexpr const char* TypeName = "PdCreaturesKilledData";
    OrderedMap<int32_t, CreatureData> Zombies;  // zombie kind → kills, in order of first kill
    OrderedMap<int32_t, int32_t> Refuges;       // refugee id → deaths
    OrderedMap<int32_t, int32_t> StageItem;     // not filled by the game
    template <typename V> void Visit(V& v) {
      v("Zombies", Zombies);
      v("Refuges", Refuges);
      v("StageItem", StageItem);
    }
  };

  CreaturesModel();
  ~CreaturesModel() override;
  void DealSaveData() override { WaitSaveData(_pdCreaturesKilledData); }

  static CreaturesModel* Instance() { return _instance; }
  static PdCreaturesKilledData& Data() { return _pdCreaturesKilledData; }

  // Kills that discover a kind (and show its first description) and that show its second.
  static int32_t Des1();
  static int32_t Des2();
  static bool IsDiscovered(int32_t id);
  static int32_t GetKilled(int32_t id);
  // Discovered and not yet opened in the bestiary.
  static bool IsShowRedState(int32_t id);
  // How many kinds are discovered and not yet opened; the lobby badge shows it ("" for none).
  static int NewCreatures();
  static std::string GetRedInfo();
  // The first kind ever killed, or -1.
  static int32_t GetCreaturesFast();
  // Adds a won battle's deaths (a new kind starts marked new) and saves.
  static void AddBattleDeaths(const OrderedMap<int32_t, int32_t>& zombies, const OrderedMap<int32_t, int32_t>& refuges);
  // The kind's description was opened: it is no longer new. Saved at once, so the mark does
  // not come back after a crash or a killed process.
  static void ClearRedState(int32_t id);

  // The zombie kinds a stage draws its zombies from: a bag of every kind killed so far (every
  // kind of the zombie table before the first kill), refilled after each battle and whenever it
  // runs dry, so within one battle each known kind comes once before any comes again.
  static void ResetZombies();
  // A kind from the bag (taken out of it); -1 when the zombie table has none.
  static int32_t GetZombieId();

 private:
  void EsBattleClear() { ResetZombies(); }
  void EsSyncBattleData(const EdBattleDeathData& data);
  void EsSetCreatureRedState(const EventInt& data);

  static PdCreaturesKilledData _pdCreaturesKilledData;
  static CreaturesModel* _instance;
  static std::vector<int32_t> _zombieBag;
};
