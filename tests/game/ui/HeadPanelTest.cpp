// Head panels in a real battle: each follows its character's head on screen as the view
// zooms, and where two cover each other the farther one's written lines fade out (its tag
// stays) until they stand apart again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/camera/AimCamera.h"
#include "game/camera/GameMainCamera.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/ui/UiCharacterHeadPanel.h"
#include "support/BattleStart.h"
#include "support/GameHarness.h"
#include "support/UiQueries.h"

namespace {

class HeadPanelTest : public ::testing::Test {
 protected:
  // Mission 1 (its zombies stand about the street) with the battle started.
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    ASSERT_TRUE(StartBattle(*game, 1));
    game->Frames(30);  // the panels are made and faded in
    for (auto& [id, z] : CharacterMsg::Zombies)
      if (Panel(z)) zombies.push_back(z);
    ASSERT_GE(zombies.size(), 2u);
  }
  void TearDown() override {
    game.reset();
    ClearBattleRecords();
  }
  static UiCharacterHeadPanel* Panel(CharacterNpc* c) { return c ? dynamic_cast<UiCharacterHeadPanel*>(c->UiCharacterHeadPanel) : nullptr; }
  // Where the panel's foot stands on screen, and where the point over the head projects.
  static engine::Vec2 PanelScreen(UiCharacterHeadPanel& p) {
    auto* r = p.node().getComponent<engine::RectTransform>();
    return r->localToScreenPoint(engine::Vec2(0.f));
  }
  static engine::Vec2 HeadScreen(CharacterNpc& c) {
    return engine::Vec2(GameMainCamera::WorldToScreen(c.GetLookTf(EHitBodyPartType::Head)->position() + UiCharacterHeadPanel::V3Up));
  }
  // Holds a zombie at a point (off the navigation mesh, so it stays put) for a number of frames.
  void Hold(const std::vector<std::pair<CharacterNpc*, engine::Vec3>>& at, int frames) {
    for (auto& [z, p] : at)
      if (z->Agent) z->Agent->setEnabled(false);
    for (int i = 0; i < frames; ++i) {
      for (auto& [z, p] : at) z->node().setPosition(p);
      game->Frames(1);
    }
  }
  std::unique_ptr<GameHarness> game;
  std::vector<CharacterNpc*> zombies;
};

TEST_F(HeadPanelTest, EachPanelFollowsItsHeadAsTheViewZooms) {
  for (float field : {AimCamera::AimDefaultField, 20.f, 8.f}) {
    AimCamera::Camera()->setFieldOfView(field);
    game->Frames(2);
    int onScreen = 0;
    for (CharacterNpc* z : zombies) {
      UiCharacterHeadPanel* p = Panel(z);
      ASSERT_NE(p, nullptr);
      const engine::Vec2 head = HeadScreen(*z);
      if (head.x < 0.f || head.y < 0.f || head.x > 1280.f || head.y > 720.f) continue;
      ++onScreen;
      EXPECT_NEAR(PanelScreen(*p).x, head.x, 1.5f) << "field " << field;
      EXPECT_NEAR(PanelScreen(*p).y, head.y, 1.5f) << "field " << field;
    }
    EXPECT_GT(onScreen, 0) << "field " << field;
  }
}

// A panel floats over bright walls, sky and pavement as over dark streets: every written line
// has a dark edge, and the tag a dark ring round the colour the panel gives it.
TEST_F(HeadPanelTest, EveryLineIsEdgedInDarkAndTheTagIsRingedSoTheyReadOnBrightGround) {
  UiCharacterHeadPanel* p = Panel(zombies[0]);
  ASSERT_NE(p, nullptr);
  const std::pair<const char*, engine::Text*> lines[] = {
      {"profession", p->txtName}, {"talk", p->txtTalk}, {"id", p->txtUid}, {"distance", p->_textDistance}};
  for (const auto& [what, text] : lines) {
    ASSERT_NE(text, nullptr) << what;
    const engine::Vec4 edge = text->outlineColor();
    EXPECT_GE(text->outlineWidth(), 1.f) << what;
    EXPECT_GE(edge.w, 0.7f) << what;
    EXPECT_LT(0.3f * edge.x + 0.59f * edge.y + 0.11f * edge.z, 0.1f) << what;
  }
  ASSERT_NE(p->_tag, nullptr);
  const engine::Sprite* dot = p->_tag->sprite();
  ASSERT_TRUE(dot && dot->page);
  // White in the middle (it shows the tint: red for a zombie, green for a refugee), dark at
  // the rim whatever the tint.
  const engine::Vec4 middle = dot->page->pixel(dot->x + dot->width / 2, dot->y + dot->height / 2);
  const engine::Vec4 rim = dot->page->pixel(dot->x + dot->width / 2, dot->y + 3);
  EXPECT_GT(std::min({middle.x, middle.y, middle.z}), 0.95f);
  EXPECT_LT(std::max({rim.x, rim.y, rim.z}), 0.1f);
  EXPECT_GT(rim.w, 0.7f);
}

TEST_F(HeadPanelTest, TheFartherOfTwoPanelsThatCoverEachOtherFadesItsLinesUntilTheyStandApart) {
  const engine::Vec3 cam = GameMainCamera::Tf()->position();
  const engine::Vec3 fwd = GameMainCamera::Tf()->forward();
  const engine::Vec3 flat = glm::normalize(engine::Vec3(fwd.x, 0.f, fwd.z));
  const engine::Vec3 right = glm::normalize(glm::cross(engine::Vec3(0.f, 1.f, 0.f), flat));
  // Two spots on the ground ahead, one a few metres straight behind the other as the camera sees it.
  const engine::Vec3 ground(cam.x, zombies[0]->node().position().y, cam.z);
  const engine::Vec3 near = ground + flat * 30.f;
  const engine::Vec3 behind = near + glm::normalize(near - engine::Vec3(cam.x, near.y, cam.z)) * 4.f;
  const engine::Vec3 apart = behind + right * 12.f;
  // Every other zombie out of the way, far off to the side.
  std::vector<std::pair<CharacterNpc*, engine::Vec3>> rest;
  for (size_t i = 2; i < zombies.size(); ++i) rest.emplace_back(zombies[i], near - right * 200.f - flat * 100.f * static_cast<float>(i));
  for (CharacterNpc* z : {zombies[0], zombies[1]}) ASSERT_NE(Panel(z)->_labels, nullptr);
  auto lines = [](CharacterNpc* z) { return ShownAlpha(Panel(z)->_labels->node()); };
  struct Case {
    const char* name;
    engine::Vec3 first, second;
    bool firstCovered, secondCovered;
  };
  for (const Case& c : {Case{"second behind first", near, behind, false, true}, Case{"first behind second", behind, near, true, false},
                        Case{"side by side, apart", near, apart, false, false}}) {
    std::vector<std::pair<CharacterNpc*, engine::Vec3>> at = rest;
    at.emplace_back(zombies[0], c.first);
    at.emplace_back(zombies[1], c.second);
    Hold(at, 30);  // longer than the lines' fade
    for (auto [z, covered] : {std::pair{zombies[0], c.firstCovered}, std::pair{zombies[1], c.secondCovered}}) {
      UiCharacterHeadPanel* p = Panel(z);
      ASSERT_NE(p, nullptr) << c.name;
      EXPECT_EQ(p->Covered(), covered) << c.name;
      EXPECT_NEAR(lines(z), covered ? 0.f : 1.f, 0.01f) << c.name;
      EXPECT_GT(ShownAlpha(p->_tag->node()), 0.9f) << c.name << ": the tag always shows";
    }
  }
}

}  // namespace
