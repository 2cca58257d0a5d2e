// ZombieDna: the captive specimen in the refuge's creatures room. It wears the skin of the
// zombie kind the bestiary has selected and plays one of three sets: idle (swaying, the odd
// growl), threaten (a growl or a lunge, then idle again) and fondle (it flinches and leans
// into the hand for 3 to 5 seconds, then idle again). Entering a kind's skin starts with a
// short shake-out before idle. The bestiary's two buttons work only while it is in Enter or
// Idle: every change of that is sent as RefugeCreaturesAniState.
//
// Template: {"type": "ZombieDna"} beside a CharacterFigure of the zombie set (no animator:
// the specimen poses its figure from its own clips).
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/app/StaticReset.h"
#include "game/core/EventData.h"
#include "game/pool/PrefabObject.h"

class CharacterFigure;
class JointClip;

enum class EZombieNnaFsmState : int32_t { Enter = 0, Idle = 1, Fondle = 2, Threaten = 3 };
enum class EZombieNnaTree : int32_t { IdleTree = 0, FondleTree = 1, ThreatenTree = 2 };

class ZombieDna : public PrefabObject {
 public:
  const char* typeName() const override { return "ZombieDna"; }

  // Variants of each set (IdleTree, FondleTree, ThreatenTree).
  static constexpr std::array<int, 3> TreeVariants{2, 7, 6};

  EZombieNnaFsmState CurAniState() const { return _curAniState; }
  int TreeValue() const { return _treeValue; }
  // The skin shown (a zombie id), or -1.
  static int32_t CurSkin() { return _curSkin; }
  // True while the specimen is in Enter or Idle (the bestiary's buttons work).
  static bool ChangeAni() { return _changeAni; }
  static void ResetForTests();
  HG_STATIC_RESET(ZombieDna, ResetForTests);

  void SetAniState(EZombieNnaFsmState state);
  void EsChangeDnaSkin(const EventInt& e);
  void SetFondleAni() { SetAniState(EZombieNnaFsmState::Fondle); }
  void SetThreatenAni() { SetAniState(EZombieNnaFsmState::Threaten); }
  // Seconds left of a fondle.
  float TimeDown() const { return _timeDown; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabEvent() override;
  void PrefabUpdate() override;

 private:
  void SetFsm(EZombieNnaFsmState state);
  const JointClip* ClipOf(EZombieNnaFsmState state, int variant) const;
  CharacterFigure* _figure = nullptr;
  EZombieNnaFsmState _curAniState = EZombieNnaFsmState::Enter;
  int _treeValue = 0;
  float _stateTime = 0.f;
  float _timeDown = 0.f;
  const JointClip* _clip = nullptr;
  static inline int32_t _curSkin = -1;
  static inline bool _changeAni = true;
};
