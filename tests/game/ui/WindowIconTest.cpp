// The window's icon, as the game hands it to the window: the amber skull on a dark plate.
#include <gtest/gtest.h>

#include "engine/app/Math.h"
#include "support/GameHarness.h"

namespace {

engine::Vec4 Pixel(const engine::Engine::Icon& icon, float fx, float fy) {  // fractions, from the top-left
  const int x = static_cast<int>(fx * icon.width), y = static_cast<int>(fy * icon.height);
  const uint8_t* p = icon.rgba.data() + (static_cast<size_t>(y) * icon.width + x) * 4;
  return engine::Vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

bool Amber(const engine::Vec4& c) { return c.w > 0.9f && c.x > 0.75f && c.y > 0.35f && c.z < 0.45f; }
bool Dark(const engine::Vec4& c) { return c.w > 0.9f && c.x < 0.2f && c.y < 0.2f && c.z < 0.2f; }

TEST(WindowIcon, TheGameGivesTheWindowTheSkull) {
  GameHarness game;
  ASSERT_TRUE(game.started());
  const engine::Engine::Icon& icon = game.engine().windowIcon();
  ASSERT_EQ(icon.width, 64);
  ASSERT_EQ(icon.height, 64);
  // Cranium and jaw amber; eye sockets and nose cut out to the plate; the plate dark; the
  // rounded plate leaves the very corner clear.
  EXPECT_TRUE(Amber(Pixel(icon, 0.50f, 0.22f))) << "forehead";
  EXPECT_TRUE(Amber(Pixel(icon, 0.24f, 0.40f))) << "left of the left eye";
  EXPECT_TRUE(Amber(Pixel(icon, 0.36f, 0.60f))) << "jaw";
  EXPECT_TRUE(Dark(Pixel(icon, 0.376f, 0.436f))) << "left eye";
  EXPECT_TRUE(Dark(Pixel(icon, 0.623f, 0.436f))) << "right eye";
  EXPECT_TRUE(Dark(Pixel(icon, 0.10f, 0.92f))) << "plate below the skull";
  EXPECT_LT(Pixel(icon, 0.f, 0.f).w, 0.1f) << "the plate's rounded corner";
}

}  // namespace
