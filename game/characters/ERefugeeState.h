// ERefugeeState: a refugee's states; each value's name is also the animation trigger of the
// state it stands for.
#pragma once
#include <cstdint>

enum class ERefugeeState : int32_t {
  Non = 0,
  Idle = 100,
  Walk = 401,
  Run = 402,
  Hit = 201,
  Death = 202,
  Terrified = 301,
  LookAround = 302,
  Win = 501,
  WinLookAt = 502,
};
inline constexpr ERefugeeState kRefugeeStates[] = {
    ERefugeeState::Non,   ERefugeeState::Idle,      ERefugeeState::Walk,       ERefugeeState::Run, ERefugeeState::Hit,
    ERefugeeState::Death, ERefugeeState::Terrified, ERefugeeState::LookAround, ERefugeeState::Win, ERefugeeState::WinLookAt};
const char* RefugeeStateName(ERefugeeState s);
