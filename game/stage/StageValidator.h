// StageValidator: checks each stage definition against the scene it is played in, the way the
// battle will use it. The scene is built from its layout (colliders on the scene layers and
// the navigation mesh); then, for every stage:
// - every placement (zombies, refugees, stage items, props, spawn points) stands on the
//   navigation mesh;
// - every safe house has an exit point: the ground straight below its door, on the mesh;
// - every character can walk where its mode sends it: zombies to an exit (ZombieSiege),
//   refugees to an exit (RefugeeSiege), zombies to a refugee (refugee modes), zombies to the
//   assault rifle's attack markers beside the player, and otherwise between their birth points;
// - every zombie, and every spawn point, comes into the player's view at some point of that
//   way: inside the view's turning limits and with nothing of the scene in between;
// - a besieging zombie comes into view far enough from the safe house to be shot on its way;
// - in the refugee modes a spawn point lets its extra zombies out in the player's view, and
//   farther from the refugees than a placed zombie needs (an extra comes in mid-fight);
// - a clear-mode zombie paces where the player sees it: at its point, and over at least half
//   of the ground its patrols reach round it (the game's own way of picking patrol points).
// Used by tools/ContentValidator next to the table and asset checks (ContentValidator).
#pragma once
#include <string>
#include <vector>

#include "game/data/ContentValidator.h"

class StageValidator {
 public:
  // Checks every stage file of the content folder (GameDataSo/DataTable/Stage/*.json) whose
  // scene layout exists (content/Scenes/<tag>.json); a stage whose scene has no layout is a
  // fault. Faults name the stage file and the placement.
  static std::vector<ContentFault> Check(const std::string& contentFolder);
};
