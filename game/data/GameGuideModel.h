// GameGuideModel: what the tutorial guide has introduced (zombie kinds, stage items, the
// head-shot lesson), file "PdGuideData"; a first run starts with nothing introduced. This
// holds the record, its loading and saving; choosing and showing introductions belongs with
// the guide.
#pragma once
#include <cstdint>
#include <vector>

#include "game/data/ModelBase.h"

class GameGuideModel : public ModelBase {
 public:
  struct PdGuideData {
    static constexpr const char* TypeName = "PdGuideData";
    bool Headshot = false;           // the head-shot lesson has been shown
    std::vector<int32_t> Zombies;    // zombie kinds introduced, in order
    std::vector<int32_t> StageItem;  // stage items introduced, in order
    template <typename V> void Visit(V& v) {
      v("Headshot", Headshot);
      v("Zombies", Zombies);
      v("StageItem", StageItem);
    }
  };

  GameGuideModel();
  ~GameGuideModel() override;
  void DealSaveData() override { WaitSaveData(_pdGuideData); }

  static GameGuideModel* Instance() { return _instance; }
  static PdGuideData& Data() { return _pdGuideData; }

 private:
  static PdGuideData _pdGuideData;
  static GameGuideModel* _instance;
};
