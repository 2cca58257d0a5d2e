#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ExtensionMethod.h"
#include "game/core/QmTools.h"
#include "game/data/ExplosiveShake.h"

using engine::Ease;
using engine::Node;
using engine::Tweens;
using engine::Vec3;

namespace {

class ExtensionMethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tweens::reset();
    engine::Time::reset();
    engine::Random::seed(3);
  }
  void TearDown() override {
    Tweens::reset();
    engine::Time::reset();
  }
  // One frame of `seconds` (scaled by the time scale for scaled tweens).
  void frame(float seconds) {
    engine::Time::beginFrame(0.f);
    Tweens::update(seconds * engine::Time::timeScale(), seconds);
  }
  Node* node(const char* name) { return world.persistentRoot().createChild(name); }
  engine::World world;
};

TEST_F(ExtensionMethodTest, ChangeIntNumberCountsDownInWholeNumbers) {
  Node* n = node("hp");
  n->addComponent<engine::RectTransform>();
  auto* text = n->addComponent<engine::Text>();
  text->setText("100");
  ExtensionMethod::ChangeIntNumber(*text, 100, 40);
  std::vector<int> shown;
  for (int i = 0; i < 40; ++i) {
    frame(1.f / 60.f);
    shown.push_back(std::stoi(text->text()));
  }
  EXPECT_EQ(shown.back(), 40);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]);
  EXPECT_EQ(Tweens::countTarget(text), 0);  // done after 0.6 s
  // It is the text's tween: stopping the text's tweens stops the count.
  ExtensionMethod::ChangeIntNumber(*text, 40, 90);
  frame(0.1f);
  EXPECT_EQ(Tweens::killTarget(text), 1);
}

TEST_F(ExtensionMethodTest, TweenOutBackPopsInOnUnscaledTime) {
  Node* n = node("panel");
  Tweens::moveLocalX(*n, 5.f, 1.f);  // the node's other tweens are stopped
  engine::Time::setTimeScale(0.f);   // a paused game still pops its pages in
  ExtensionMethod::TweenOutBack(*n, 0.2f, 0.18f, 0.03f, Ease::OutBack);
  EXPECT_EQ(n->localScale(), Vec3(0.2f));
  frame(0.03f);
  EXPECT_FLOAT_EQ(n->localScale().x, 0.2f);  // still in the delay
  frame(0.09f);
  EXPECT_GT(n->localScale().x, 0.2f + 0.8f * 0.5f);  // OutBack is past half way at half time
  frame(0.09f);
  EXPECT_EQ(n->localScale(), Vec3(1.f));
  EXPECT_EQ(n->localPosition().x, 0.f);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(ExtensionMethodTest, TweenOutBackWithoutBeginWaitsAFrame) {
  Node* n = node("card");
  frame(0.f);                                                     // frame 1 begins...
  ExtensionMethod::TweenOutBack(*n, 1.f, 0.f, Ease::OutElastic);  // ...and a screen asks during it
  Tweens::update(0.f, 0.f);                                       // frame 1's tween phase: still waiting
  EXPECT_EQ(n->localScale(), Vec3(1.f));
  frame(0.f);  // frame 2: starts from 0
  EXPECT_EQ(n->localScale(), Vec3(0.f));
  for (int i = 0; i < 61; ++i) frame(1.f / 60.f);
  EXPECT_EQ(n->localScale(), Vec3(1.f));
}

TEST_F(ExtensionMethodTest, QmToolsPopsOneNodePerFrameWithGrowingDelays) {
  std::vector<Node*> nodes = {node("a"), node("b"), node("c")};
  QmTools::TweenOutBack(nodes, 0.18f, 0.05f, Ease::OutBack);
  EXPECT_EQ(nodes[0]->localScale(), Vec3(0.f));
  EXPECT_EQ(nodes[1]->localScale(), Vec3(1.f));
  frame(0.f);
  EXPECT_EQ(nodes[1]->localScale(), Vec3(0.f));  // frame 1
  EXPECT_EQ(nodes[2]->localScale(), Vec3(1.f));
  frame(0.f);
  EXPECT_EQ(nodes[2]->localScale(), Vec3(0.f));  // frame 2
  // Node c waits 0.1 s before growing; node a is already growing.
  frame(0.09f);
  EXPECT_GT(nodes[0]->localScale().x, 0.f);
  EXPECT_EQ(nodes[2]->localScale().x, 0.f);
  for (int i = 0; i < 30; ++i) frame(1.f / 60.f);
  for (Node* n : nodes) EXPECT_EQ(n->localScale(), Vec3(1.f));
}

TEST_F(ExtensionMethodTest, StartShakeZeroesKillsAndShakesBothWays) {
  Node* cam = node("MainCamera");
  cam->setLocalPosition(Vec3(0.f, 0.3f, -0.2f));
  cam->setLocalEulerAngles(Vec3(2.f, 0.f, 0.f));
  Tweens::moveLocal(*cam, Vec3(0.f, 0.f, 1.f), 1.f);  // a shot's kick: cancelled
  struct FakeCamera {
    float fov = 40.f;
  } lens;
  // A field-of-view tween of the camera on that node is not one of the node's tweens.
  Tweens::floatTo(
      &lens, cam, [&] { return lens.fov; }, [&](float v) { lens.fov = v; }, 20.f, 1.f);
  ExplosiveShake shake;
  shake.StrengthPos = Vec3(0.4f, 0.4f, 0.f);
  shake.StrengthRotation = Vec3(2.f, 2.f, 0.f);
  shake.Vibrato = 20;
  ExtensionMethod::StartShake(*cam, 0.5f, shake.StrengthPos, shake.StrengthRotation, shake.Vibrato);
  EXPECT_EQ(cam->localPosition(), Vec3(0.f));
  EXPECT_EQ(Tweens::countTarget(cam), 2);
  EXPECT_EQ(Tweens::countTarget(&lens), 1);
  bool moved = false, turned = false;
  for (int i = 0; i < 15; ++i) {
    frame(1.f / 60.f);
    moved |= glm::length(cam->localPosition()) > 0.05f;
    turned |= std::abs(glm::dot(cam->localRotation(), engine::Quat(1.f, 0.f, 0.f, 0.f))) < 0.99999f;
    EXPECT_LE(std::abs(cam->localPosition().x), 0.4f + 1e-4f);
    EXPECT_EQ(cam->localPosition().z, 0.f);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(turned);
  for (int i = 0; i < 60; ++i) frame(1.f / 60.f);
  EXPECT_EQ(cam->localPosition(), Vec3(0.f));
  EXPECT_FLOAT_EQ(lens.fov, 20.f);
}

TEST_F(ExtensionMethodTest, DoScalePulsesForever) {
  Node* b = node("btBattle");
  b->setLocalScale(Vec3(0.5f));
  ExtensionMethod::DoScale(*b, 0.56f, engine::Vec2(1.08f, 1.08f));
  EXPECT_EQ(b->localScale(), Vec3(1.f));
  frame(0.f);
  frame(0.56f);
  EXPECT_NEAR(b->localScale().x, 1.08f, 1e-5f);
  EXPECT_NEAR(b->localScale().z, 0.f, 1e-5f);
  frame(0.56f);
  EXPECT_NEAR(b->localScale().x, 1.f, 1e-5f);
  for (int i = 0; i < 10; ++i) frame(0.56f);
  EXPECT_EQ(Tweens::countTarget(b), 1);
}

}  // namespace
