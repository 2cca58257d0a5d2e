// EZombieAniState: a zombie's states; each value's name is also the animation trigger of the
// state it stands for.
#pragma once
#include <cstdint>

enum class EZombieAniState : int32_t {
  EnterIdle = 0,
  Idle = 100,
  Walk = 200,
  Run = 300,
  AttackBegin = 400,
  AttackEnd = 401,
  Hit = 500,
  Growl = 501,
  Death = 600,
  WinGrowl = 700,
};
inline constexpr EZombieAniState kZombieAniStates[] = {
    EZombieAniState::EnterIdle, EZombieAniState::Idle, EZombieAniState::Walk,  EZombieAniState::Run,   EZombieAniState::AttackBegin,
    EZombieAniState::AttackEnd, EZombieAniState::Hit,  EZombieAniState::Growl, EZombieAniState::Death, EZombieAniState::WinGrowl};
const char* ZombieAniStateName(EZombieAniState s);
