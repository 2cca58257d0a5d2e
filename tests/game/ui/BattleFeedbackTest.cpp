/*
 * Drives a whole game to the refuge and triggers two kinds of battle feedback, damage numbers and
 * head-shot messages, through their static entry points. Each test steps frames, gathers the live
 * components from the scene tree, and compares their text, look and lifetime. The kill streak is
 * reached through static calls rather than through the harness, so teardown resets it explicitly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiDamage.h"
#include "game/ui/UiShootHeadMsg.h"
#include "support/GameHarness.h"

namespace {

class BattleFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
  }
  void TearDown() override {
    UiShootHeadMsg::ResetForTests();
    game.reset();
  }
  // Walks depth first from the persistent root, parents before children, so the result is in tree
  // order. Instances whose IsActive is false are left out, but their children are still visited.
  template <typename T> std::vector<T*> Active() {
    std::vector<T*> out;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (auto* c = n.getComponent<T>(); c && c->IsActive) out.push_back(c);
      for (auto& ch : n.children()) walk(*ch);
    };
    walk(game->engine().world().persistentRoot());
    return out;
  }
  std::unique_ptr<GameHarness> game;
};

TEST_F(BattleFeedbackTest, HeadHitsShowARedNumberWithTheCriticalMark) {
  struct Case {
    bool critical;
    int damage;
    engine::Vec4 colour;
  };
  const Case cases[] = {{true, 120, {1.f, 0.f, 0.f, 1.f}}, {false, 60, {1.f, 1.f, 1.f, 1.f}}};
  for (const Case& c : cases) {
    UiDamage::CreateUiDamage(c.critical, c.damage, engine::Vec3(0.f, 1.7f, 10.f));
    game->Frames(2);
    auto shown = Active<UiDamage>();
    // Both cases share one game, so a count of exactly one also shows that the previous number has
    // gone.
    ASSERT_EQ(shown.size(), 1u) << c.damage;
    UiDamage* d = shown.front();
    EXPECT_EQ(d->tDamage->text(), std::to_string(c.damage));
    EXPECT_EQ(d->tDamage->color(), c.colour);
    EXPECT_EQ(d->imgIcon->node().activeSelf(), c.critical);
    game->Frames(70);  // it closes itself when its animation ends
    EXPECT_TRUE(Active<UiDamage>().empty()) << c.damage;
  }
}

TEST_F(BattleFeedbackTest, HeadShotKillsInQuickSuccessionCountAStreak) {
  UiShootHeadMsg::StartBattling();
  UiShootHeadMsg::ShowUiShootHeadAni();
  // Half a second at 60 frames a second, well inside the 3 s streak window, so the second call
  // raises the count to 2.
  game->Frames(30);
  UiShootHeadMsg::ShowUiShootHeadAni();
  game->Frames(2);
  std::vector<std::string> texts;
  for (auto* a : Active<UiShootHeadDeathAni>()) texts.push_back(a->_text->text());
  // The first message may still be playing, so the newest is taken as the last in tree order.
  EXPECT_EQ(texts.back(), "KILLS X 2");
  // The words stand above the crosshair (the screen's centre), clear of a victim under it.
  for (auto* a : Active<UiShootHeadDeathAni>()) {
    auto* rect = a->_text->node().getComponent<engine::RectTransform>();
    const engine::Vec2 at = rect->localToScreenPoint(rect->localRect().center());
    EXPECT_NEAR(at.x, game->engine().screenWidth() * 0.5f, 2.f);
    EXPECT_GT(at.y, game->engine().screenHeight() * 0.5f + 80.f) << "screen y (up) of the words";
  }
  EXPECT_EQ(UiShootHeadMsg::CurKillCount(), 2);
  game->Frames(60 * 4);  // longer than shootHeadTime (3 s)
  EXPECT_EQ(UiShootHeadMsg::CurKillCount(), 0);
  EXPECT_TRUE(Active<UiShootHeadDeathAni>().empty());
  // The streak has lapsed, so this kill starts again at 1 instead of continuing to 3.
  UiShootHeadMsg::ShowUiShootHeadAni();
  game->Frames(2);
  ASSERT_EQ(Active<UiShootHeadDeathAni>().size(), 1u);
  EXPECT_EQ(Active<UiShootHeadDeathAni>().front()->_text->text(), "KILLS X 1");
}

}  // namespace
