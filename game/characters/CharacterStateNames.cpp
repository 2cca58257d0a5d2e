/*
 * Turns zombie and refugee state values into their names, which double as the animation triggers
 * of those states, so each string has to stay spelled like its trigger.
 */
#include "game/characters/ERefugeeState.h"
#include "game/characters/EZombieAniState.h"

const char* ZombieAniStateName(EZombieAniState s) {
  switch (s) {
    case EZombieAniState::EnterIdle: return "EnterIdle";
    case EZombieAniState::Idle: return "Idle";
    case EZombieAniState::Walk: return "Walk";
    case EZombieAniState::Run: return "Run";
    case EZombieAniState::AttackBegin: return "AttackBegin";
    case EZombieAniState::AttackEnd: return "AttackEnd";
    case EZombieAniState::Hit: return "Hit";
    case EZombieAniState::Growl: return "Growl";
    case EZombieAniState::Death: return "Death";
    case EZombieAniState::WinGrowl: return "WinGrowl";
  }
  // Reached only by a number cast to the enum that matches no enumerator, such as 101; the caller
  // still gets a valid literal, not null.
  return "";
}

const char* RefugeeStateName(ERefugeeState s) {
  switch (s) {
    case ERefugeeState::Non: return "Non";
    case ERefugeeState::Idle: return "Idle";
    case ERefugeeState::Walk: return "Walk";
    case ERefugeeState::Run: return "Run";
    case ERefugeeState::Hit: return "Hit";
    case ERefugeeState::Death: return "Death";
    case ERefugeeState::Terrified: return "Terrified";
    case ERefugeeState::LookAround: return "LookAround";
    case ERefugeeState::Win: return "Win";
    case ERefugeeState::WinLookAt: return "WinLookAt";
  }
  // Refugee values have gaps too: 300 ends here, while 301 is Terrified.
  return "";
}
