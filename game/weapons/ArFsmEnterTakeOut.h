// ArFsmEnterTakeOut: the assault rifle's take-out: the common take-out and its own rattle.
#pragma once
#include "game/weapons/WeaponFsmEnterTakeOut.h"

class ArFsmEnterTakeOut : public WeaponFsmEnterTakeOut {
 protected:
  void OnEnter() override;
};
