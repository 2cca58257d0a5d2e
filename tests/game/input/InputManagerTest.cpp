#include "game/input/InputManager.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Node.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/PlayerRotation.h"
#include "support/GameHarness.h"

namespace {

// The yaw of the view in (-180, 180].
float Yaw(const PlayerRotation& arm) {
  const float y = arm.node().localEulerAngles().y;
  return y > 180.f ? y - 360.f : y;
}

// In the hub, a finger that moves over the lobby turns the view in that same frame, by this
// frame's movement (the touch areas hand out drags before the movement used to be published).
TEST(InputManager, ADragTurnsTheViewInTheFrameTheFingerMoves) {
  GameHarness game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  PlayerRotation* arm = nullptr;
  for (int i = 0; i < 600 && !(arm && RotationBase::DragState() && !PlayerRotation::LookTf()); ++i) {
    game.Frames(1);
    if (PlayerController::Player()) arm = PlayerController::Player()->playerRotation;
  }
  ASSERT_NE(arm, nullptr);
  ASSERT_TRUE(RotationBase::DragState()) << "the lobby turns dragging on";
  game.Frames(120);  // the view settles on its target

  const float w = static_cast<float>(game.engine().screenWidth());
  const float h = static_cast<float>(game.engine().screenHeight());
  const engine::Vec2 start(w * 0.5f, h * 0.55f);
  engine::Input::queue(engine::InputEvent::press(0, start));
  game.Frames(1);
  const float targetBefore = arm->TargetHorizontal;
  const float yawBefore = Yaw(*arm);
  ASSERT_NEAR(yawBefore, targetBefore, 0.05f) << "settled before the drag";

  const float dx = 40.f;  // past the drag threshold in one frame
  engine::Input::queue(engine::InputEvent::move(0, start + engine::Vec2(dx, 0.f)));
  game.Frames(1);
  const float turn = dx * RotationBase::CurRockerSpeed();
  ASSERT_GT(turn, 0.5f);
  EXPECT_NEAR(arm->TargetHorizontal, targetBefore + turn, 1e-3f) << "the drag took this frame's movement";
  // The view eases a tenth of the way to its target per 1/60 s frame: it has turned right.
  EXPECT_NEAR(Yaw(*arm) - yawBefore, 0.1f * turn, 0.03f * turn);

  // A finger that stops adds nothing more: the movement is not taken a second time later.
  game.Frames(1);
  EXPECT_NEAR(arm->TargetHorizontal, targetBefore + turn, 1e-3f);
  engine::Input::queue(engine::InputEvent::release(0, start + engine::Vec2(dx, 0.f)));
  game.Frames(1);
  EXPECT_NEAR(arm->TargetHorizontal, targetBefore + turn, 1e-3f);
}

}  // namespace
