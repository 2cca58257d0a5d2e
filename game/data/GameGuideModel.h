// GameGuideModel: what the tutorial guide has introduced (zombie kinds, stage items, the
// head-shot lesson), file "PdGuideData"; a first run starts with nothing introduced. This
// holds the record and chooses, starts and records the one introduction of a battle entry:
// a new zombie kind first, then a new stage item, then (once) the head shot.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/app/StaticReset.h"

#include "game/battle/ELookAtType.h"
#include "game/data/ModelBase.h"

namespace engine {
class Node;
}

enum class EGuideType : int32_t { Non = 0, Zombie = 1, Headshot = 2, StageItem = 3 };

// The introduction being shown.
struct GuideInfo {
  EGuideType GuideType = EGuideType::Non;
  std::string Title;
  ELookAtType LookAtType = ELookAtType::GuideZombie;
  engine::Node* Tf = nullptr;
  std::string Name;
  std::string Describe;
  int32_t GuideKey = -1;
  std::string Icon;
};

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

  // Chooses the battle entry's introduction and starts it (the view glides to the subject,
  // then the card opens). False when there is nothing to introduce.
  static bool CheckGuide();
  // Records the current introduction (saved at the next save point) and clears it.
  static void GuideFinish();
  static const std::optional<GuideInfo>& CurGuide() { return _curGuide; }
  static void ResetForTests() { _curGuide.reset(); }
  HG_STATIC_RESET(GameGuideModel, ResetForTests);

 private:
  static void StartGuide();
  static PdGuideData _pdGuideData;
  static inline std::optional<GuideInfo> _curGuide;
  static GameGuideModel* _instance;
};
