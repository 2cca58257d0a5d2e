// GameTalkMsg: now and then a random live zombie says one of its lines over its head (the
// pooled logic object "pkGameTalkMsg"). The cycle starts when the battle does, waits a whole
// number of seconds from talkMin to talkMax − 1, shows a line for talkDuration seconds, then
// waits again; with no zombie left it ends for the battle. BattleEnd stops it.
#pragma once
#include "game/pool/PrefabLogic.h"

class GameTalkMsg : public PrefabLogic {
 public:
  const char* typeName() const override { return "GameTalkMsg"; }
  static inline bool isRun = false;
  static inline float timeDown = 0.f;

  static void StartTalk();
  static void StopTalk();
  static void Step(float dt);

 protected:
  void PrefabEvent() override;
  void PrefabUpdate() override;

 private:
  static inline uint64_t _cycle = 0;
};
