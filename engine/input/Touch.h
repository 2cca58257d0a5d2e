// Touch: one finger (or the left mouse button, which stands in for a finger) as the game
// sees it in a frame. Positions are drawable pixels with the origin at the bottom-left
// corner of the window, x to the right and y up (as the renderer's screen points).
#pragma once
#include <cstdint>

#include "engine/app/Math.h"

namespace engine {

enum class TouchPhase : int {
  Began,       // pressed this frame (it may also have moved this frame)
  Moved,       // held and moved this frame
  Stationary,  // held without moving this frame
  Ended,       // released this frame; gone next frame
  Canceled,    // lost this frame (the window lost focus); gone next frame
};

struct Touch {
  int id = 0;  // 0 is the mouse; fingers count from 1
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.f};       // where it is now
  Vec2 delta{0.f};          // movement since the previous frame
  Vec2 startPosition{0.f};  // where it was pressed
  double startTime = 0.0;   // unscaled seconds when it was pressed
  bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace engine
