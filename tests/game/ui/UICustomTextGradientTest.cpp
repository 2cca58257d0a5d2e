/*
 * Checks the vertical text gradient, both over a quad's vertices and for single blend positions
 * around a shifted centre.
 */
#include "game/ui/UICustomTextGradient.h"

#include <gtest/gtest.h>

namespace {

TEST(UICustomTextGradient, DefaultColoursRunFromBlackThroughGreyToWhite) {
  UICustomTextGradient g;
  std::vector<engine::UiVertex> quad(4);
  quad[0].position = {0.f, 0.f};
  quad[1].position = {10.f, 0.f};
  quad[2].position = {10.f, 20.f};
  quad[3].position = {0.f, 10.f};
  g.modifyMesh(quad);
  EXPECT_EQ(quad[0].color.r, 0);
  EXPECT_EQ(quad[2].color.r, 255);
  EXPECT_EQ(quad[3].color.r, 127);  // halfway up: the per-channel midpoint, truncated
  EXPECT_EQ(quad[3].color.a, 255);

  struct Case {
    float center, t;
    uint8_t expected;
  };
  // The centre is where the middle colour sits. With 0.25, t = 0.125 is halfway to grey: 0.25 *
  // 255 = 63.75, cut to 63; t = 0.625 is halfway from grey to white: 191.25, cut to 191. Centres 0
  // and 1 give the plain end colours.
  for (const Case c : {Case{0.f, 0.9f, 0}, Case{1.f, 0.1f, 255}, Case{0.25f, 0.125f, 63}, Case{0.25f, 0.625f, 191}}) {
    g.center = c.center;
    EXPECT_EQ(g.Blend(c.t).r, c.expected) << c.center << " " << c.t;
  }
}

}  // namespace
