// BattlePreparation: everything a battle takes from the pools, made under the loading cover
// so that no frame of the battle builds an object (a template read, a sound synthesised, a
// node tree allocated). LoadStage asks for it once the stage is placed; the missing instances
// are made at once, in that frame, rather than one per frame by the loader.
//
// What is prepared: the gun the player will take out (and a gift gun the mission hands over),
// its sight screen, its sounds; the rounds, muzzle flashes, impacts and their sounds a
// magazine's worth of fire leaves alive at once; the rocket's blast, scorch and sounds; the
// barrels' blasts; damage numbers, the head-shot close-up and the battle's cries; the stage's
// music (made on the first battle, and held until the battle asks for it).
// Pools never shrink, so after the first battle with a weapon the top-up makes nothing.
// The stage's zombies, extras, birth tags and head panels are prepared by CharacterMsg.
// Start-up prepares the held gun's share and the characters' animation clips ahead
// (PrepareAhead), so the first stage load, like every later one, tops up only what its stage
// adds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/pool/EPrefabType.h"

class BattlePreparation {
 public:
  struct Need {
    std::string key;
    EPrefabType type = EPrefabType::Item;
    int count = 1;
  };
  // The objects a battle with these guns uses at the same time at most (a gun id of -1 or 0
  // is no gun), each with its template kind; a key appears once.
  static std::vector<Need> Needs(int32_t weaponId, int32_t giftWeaponId, int barrels);
  // Tops up every pool of the current mission's needs (its gun, its gift gun, its barrels).
  static void Prepare();
  // Makes the needs of the gun the player holds (without a stage's gift gun or barrels) and
  // loads the characters' clips (CharacterMsg::PrepareAhead), for the start-up cover: the
  // first stage load then reads no gun template, makes no gun object and reads no clip.
  static void PrepareAhead();
};
