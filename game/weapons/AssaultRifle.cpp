#include "game/weapons/AssaultRifle.h"

#include "game/weapons/ArFsmEnterTakeOut.h"

std::unique_ptr<WeaponFsmBase> AssaultRifle::CreateFsmHandler(EWeaponFsmState state) {
  if (state == EWeaponFsmState::EnterTakeOut) return std::make_unique<ArFsmEnterTakeOut>();
  return WeaponControllerBase::CreateFsmHandler(state);
}
