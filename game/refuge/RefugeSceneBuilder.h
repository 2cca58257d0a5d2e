// RefugeSceneBuilder: builds the refuge hub, a fortified room on a rooftop above the town,
// out of low-poly primitives: sandbag walls, a workbench with a rifle stand (weapon room), a
// cage for the specimen zombie (creatures room), maps and radios by the lobby, string lights,
// and a heavy gate with a painted skull that swings open to the town below.
//
// Besides meshes it makes the named nodes the hub's logic needs: the standing places and
// look targets of every room ("PosLobby", "LookLobby", ... "PosRefuges", "LookRefuges"), the
// gate hinge "Gate", the skull "Skull", the weapon stand "WeaponMode", the cage floor
// "ZombieRoot" and the stage number board "MissionBoard".
#pragma once
#include <memory>

#include "engine/scene/Node.h"

class RefugeSceneBuilder {
 public:
  // Builds the whole hub under root (its children are added; root keeps its own place).
  static void Build(engine::Node& root);
  // Replaces the digits on the stage board with the number (0..999).
  static void SetBoardNumber(engine::Node& board, int number);
};
