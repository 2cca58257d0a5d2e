// CreaturesModel: the bestiary's record of kills (file "PdCreaturesKilledData"): kills per
// zombie kind with its new-discovery mark, and refugee deaths per refugee. A first run starts
// empty. This holds the record, its loading and saving; discovery, the bestiary's queries and
// the zombie-kind draw bag belong with the bestiary.
#pragma once
#include <cstdint>

#include "game/core/OrderedMap.h"
#include "game/data/ModelBase.h"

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

 private:
  static PdCreaturesKilledData _pdCreaturesKilledData;
  static CreaturesModel* _instance;
};
