// UiShootHeadMsg: the head-shot streak. Each head-shot kill within shootHeadTime seconds of the
// previous one adds one and shows "KILLS X {n}"; a pause longer than that starts again at 1.
// A pooled logic object made once at start-up ("pkUiShootHeadMsg"); its state is process-wide.
#pragma once
#include <cstdint>
#include "engine/app/StaticReset.h"

#include "game/pool/IUiDataBase.h"
#include "game/pool/PrefabLogic.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Text;
}

struct UiInt : IUiDataBase {
  explicit UiInt(int32_t value) : Value(value) {}
  int32_t Value;
};

class UiShootHeadMsg : public PrefabLogic {
 public:
  const char* typeName() const override { return "UiShootHeadMsg"; }
  static void ShowUiShootHeadAni();
  // Makes the streak's payload records and their cell wrappings (under the loading cover).
  static void Prepare();
  static void StartBattling();
  static void BattleClear();
  static int32_t CurKillCount() { return _curKillCount; }
  static bool IsEnable() { return _isEnable; }
  static void ResetForTests();
  HG_STATIC_RESET(UiShootHeadMsg, ResetForTests);

 protected:
  void PrefabEvent() override;
  void PrefabUpdate() override;

 private:
  void EsCharacterDeath(IEventData& data);
  static inline int32_t _curKillCount = 0;
  static inline float _timeDown = 0.f;
  static inline bool _isEnable = false;
};

// The streak's feedback: "KILLS X {n}" that pops and fades, then closes itself.
class UiShootHeadDeathAni : public PrefabUi {
 public:
  const char* typeName() const override { return "UiShootHeadDeathAni"; }
  static constexpr float Life = 1.2f;
  engine::Text* _text = nullptr;

 protected:
  void PrefabShow() override;
};
