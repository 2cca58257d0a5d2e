// RefugeSceneBuilder: the hub's stage number board. The hub itself (a fortified room on a
// rooftop above the town) is a scene layout, content/Scenes/Refuge.json, written by
// tools/scene_layouts.py; its "MissionBoard" node gets its digits here, in the accent amber.
#pragma once

#include "engine/scene/Node.h"

class RefugeSceneBuilder {
 public:
  // Replaces the digits on the stage board with the number (0..999).
  static void SetBoardNumber(engine::Node& board, int number);
};
