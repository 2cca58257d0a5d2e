// Class-wide state is cleared between runs through the one registry, so a harness that calls
// StaticReset::resetAll() leaves no pointer into a destroyed game behind.
#include "engine/app/StaticReset.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/camera/AimCamera.h"
#include "game/refuge/RefugesMsg.h"
#include "game/settings/VibrationMsg.h"
#include "game/ui/UiManager.h"
#include "support/GameHarness.h"

namespace {

TEST(StaticReset, AFinishedRunLeavesNoPointerIntoItsDestroyedGame) {
  {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
    game.Frames(30);
    // The hub is up: these hold objects of the running game.
    ASSERT_NE(RefugesMsg::Instance(), nullptr);
    ASSERT_NE(VibrationMsg::InstanceOf(), nullptr);
    ASSERT_NE(AimCamera::Camera(), nullptr);
  }
  EXPECT_EQ(UiManager::UiCamera(), nullptr);
  EXPECT_EQ(RefugesMsg::Instance(), nullptr);
  EXPECT_EQ(VibrationMsg::InstanceOf(), nullptr);
  EXPECT_EQ(AimCamera::Camera(), nullptr);
  const auto owners = engine::StaticReset::owners();
  for (const char* owner : {"AimCamera", "VibrationMsg", "RefugesMsg", "UiManager", "UILoading", "GameFsm"})
    EXPECT_NE(std::find(owners.begin(), owners.end(), owner), owners.end()) << owner;
}

}  // namespace
