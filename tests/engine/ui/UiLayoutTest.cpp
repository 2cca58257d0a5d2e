#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiLayout : public uitest::UiFixture {};

void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(UiLayout, ReferenceResolutionScaling) {
  Canvas* c = canvas(root(), "ui");
  EXPECT_FLOAT_EQ(c->scaleFactor(), 1280.f / 768.f);
  expectNear(c->size(), Vec2(768.f, 432.f));
  // Matching the height instead: 720 / 1366 pixels per unit.
  c->setMatch(1.f);
  EXPECT_FLOAT_EQ(c->scaleFactor(), 720.f / 1366.f);
  // A portrait phone screen with the width matched keeps 768 units across.
  c->setMatch(0.f);
  UiSystem::setScreenSize(Vec2(1080.f, 2340.f));
  expectNear(c->size(), Vec2(768.f, 2340.f * 768.f / 1080.f), 1e-2f);
  c->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  c->setConstantScaleFactor(2.f);
  expectNear(c->size(), Vec2(540.f, 1170.f));
}

TEST_F(UiLayout, AnchorsPivotAndScreenConversions) {
  Canvas* c = canvas(root(), "ui");
  // A 100 x 50 badge pinned to the top-right corner, 10 units in.
  Node* badge = c->node().createChild("badge");
  auto* r = badge->addComponent<RectTransform>();
  r->setAnchors(Vec2(1.f), Vec2(1.f));
  r->setPivot(Vec2(1.f));
  r->setSizeDelta(Vec2(100.f, 50.f));
  badge->setLocalPosition(Vec3(-10.f, -10.f, 0.f));  // read as the anchored position
  UiSystem::layout();
  expectNear(r->anchoredPosition(), Vec2(-10.f, -10.f));
  expectNear(Vec2(badge->localPosition()), Vec2(384.f - 10.f, 216.f - 10.f));
  const float s = 1280.f / 768.f;
  expectNear(r->localToScreenPoint(Vec2(0.f)), Vec2(1280.f - 10.f * s, 720.f - 10.f * s), 1e-2f);  // its pivot
  expectNear(r->localToScreenPoint(Vec2(-100.f, -50.f)), Vec2(1280.f - 110.f * s, 720.f - 60.f * s), 1e-2f);
  EXPECT_TRUE(r->containsScreenPoint(Vec2(1280.f - 20.f * s, 720.f - 20.f * s)));
  EXPECT_FALSE(r->containsScreenPoint(Vec2(1280.f - 5.f * s, 720.f - 20.f * s)));

  // The window grows: the badge stays in its corner.
  UiSystem::setScreenSize(Vec2(1920.f, 1080.f));
  UiSystem::layout();
  expectNear(r->anchoredPosition(), Vec2(-10.f, -10.f));
  const float s2 = 1920.f / 768.f;
  expectNear(r->localToScreenPoint(Vec2(0.f)), Vec2(1920.f - 10.f * s2, 1080.f - 10.f * s2), 1e-2f);

  // Stretched anchors follow the parent's size.
  Node* full = c->node().createChild("full");
  auto* fr = full->addComponent<RectTransform>();
  fr->stretch();
  fr->setSizeDelta(Vec2(-20.f, -40.f));
  expectNear(fr->size(), Vec2(748.f, 432.f - 40.f));
}

TEST_F(UiLayout, ScreenToLocalThroughRotationAndScale) {
  Canvas* c = canvas(root(), "ui");
  Node* panel = c->node().createChild("panel");
  panel->addComponent<RectTransform>()->setSizeDelta(Vec2(200.f, 100.f));
  panel->setLocalPosition(Vec3(50.f, 20.f, 0.f));
  panel->setLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
  panel->setLocalScale(Vec3(2.f, 2.f, 0.f));  // a zero z scale (pulses do that) must not matter
  Node* dot = panel->createChild("dot");
  auto* dr = dot->addComponent<RectTransform>();
  dot->setLocalPosition(Vec3(10.f, 0.f, 0.f));
  UiSystem::layout();
  // Local x of the panel points up the screen after a 90 degree roll; scale 2.
  const Vec2 world = Vec2(50.f, 20.f) + Vec2(0.f, 20.f);
  expectNear(dr->localToScreenPoint(Vec2(0.f)), uitest::UiFixture::screenOf(world), 1e-2f);
  Vec2 back;
  ASSERT_TRUE(dr->screenToLocal(uitest::UiFixture::screenOf(world + Vec2(0.f, 4.f)), back));
  expectNear(back, Vec2(2.f, 0.f), 1e-3f);
}

TEST_F(UiLayout, ReparentingKeepsTheAnchoredPosition) {
  Canvas* c = canvas(root(), "ui");
  Node* parked = root().createChild("parked");  // outside any canvas, like a pool's parking node
  Node* cell = parked->createChild("cell");
  auto* r = cell->addComponent<RectTransform>();
  r->setAnchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));  // top-left
  r->setPivot(Vec2(0.f, 1.f));
  cell->setLocalPosition(Vec3(30.f, -40.f, 0.f));
  cell->setParent(&c->node());
  UiSystem::layout();
  expectNear(r->anchoredPosition(), Vec2(30.f, -40.f));
  expectNear(Vec2(cell->localPosition()), Vec2(-384.f + 30.f, 216.f - 40.f));
  // A position tween on the node moves the anchored position with it.
  r->setAnchoredPosition(Vec2(0.f, 0.f));
  expectNear(Vec2(cell->localPosition()), Vec2(-384.f, 216.f));
}

TEST_F(UiLayout, HorizontalRowPlacesCellsCreatedAtZero) {
  Canvas* c = canvas(root(), "ui");
  Node* row = c->node().createChild("row");
  row->addComponent<RectTransform>()->setSizeDelta(Vec2(300.f, 40.f));
  auto* layout = row->addComponent<HorizontalLayout>();
  layout->spacing = 5.f;
  layout->padding = Vec4(10.f, 0.f, 0.f, 0.f);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i) {
    Image* img = image(*row, "bullet", Vec2(0.f), Vec2(20.f, 30.f));
    cells.push_back(&img->rect());
  }
  image(*row, "hidden", Vec2(0.f), Vec2(20.f, 30.f))->node().setActive(false);  // inactive cells take no place
  UiSystem::layout();
  // Row rect: x from -150; first cell starts after the padding; upper alignment.
  for (int i = 0; i < 3; ++i) expectNear(Vec2(cells[i]->node().localPosition()), Vec2(-150.f + 10.f + i * 25.f + 10.f, 20.f - 15.f));
  layout->childAlignment = TextAnchor::MiddleCenter;
  UiSystem::layout();
  // Content 70 wide centred in the 290 left after padding.
  expectNear(Vec2(cells[0]->node().localPosition()), Vec2(-140.f + 110.f + 10.f, 0.f));
}

}  // namespace

// Frames in which the tree did not change replay the last walk instead of walking again. Each
// change below is made between two layouts; the replayed draw list must be the one a full
// walk makes of the same scene, and must differ from the frame before (the change shows).
TEST_F(UiLayout, AReplayedLayoutSeesEveryChangeAFullWalkSees) {
  Canvas* back = canvas(root(), "back", "Default", 0);
  Canvas* front = canvas(root(), "front", "Default", 1);
  Node* panel = &image(back->node(), "panel", {-100.f, 0.f}, {200.f, 120.f})->node();
  Image* fill = image(*panel, "fill", {0.f, 0.f}, {0.f, 0.f});
  fill->node().getComponent<RectTransform>()->stretch();
  Node* faded = front->node().createChild("faded");
  faded->addComponent<RectTransform>()->setSizeDelta({300.f, 100.f});
  auto* fade = faded->addComponent<FadeGroup>();
  Image* badge = image(*faded, "badge", {20.f, 10.f}, {40.f, 40.f});
  Node* rowNode = &image(front->node(), "row", {0.f, -150.f}, {300.f, 50.f})->node();
  auto* row = rowNode->addComponent<HorizontalLayout>();
  Image* cellA = image(*rowNode, "a", {0.f, 0.f}, {50.f, 50.f});
  image(*rowNode, "b", {0.f, 0.f}, {50.f, 50.f});
  Node* spare = root().createChild("spare");  // a node outside the UI, to force full walks

  struct Snapshot {
    std::vector<std::array<float, 12>> items;
    bool operator==(const Snapshot&) const = default;
  };
  auto snapshot = [] {
    UiSystem::layout();
    Snapshot s;
    for (const UiDrawItem& it : UiSystem::drawList())
      s.items.push_back({it.toScreen.x.x, it.toScreen.x.y, it.toScreen.y.x, it.toScreen.y.y, it.toScreen.t.x, it.toScreen.t.y,
                         it.rect.min.x, it.rect.size.x, it.rect.size.y, it.groupAlpha, it.scale,
                         static_cast<float>(reinterpret_cast<uintptr_t>(it.graphic) % 9973) + (it.hittable ? 0.5f : 0.f)});
    return s;
  };
  auto fullWalk = [&] {
    spare->setActive(!spare->activeSelf());  // the tree changed: the next layout walks
    return snapshot();
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"a panel moves",
       [&] {
         panel->setLocalPosition({-60.f, 30.f, 0.f});
       }},
      {"a stretched child's parent grows",
       [&] {
         panel->getComponent<RectTransform>()->setSizeDelta({260.f, 90.f});
       }},
      {"anchors change",
       [&] {
         badge->node().getComponent<RectTransform>()->setAnchors({0.f, 0.f}, {0.f, 0.f});
       }},
      {"a parent turns",
       [&] {
         faded->setLocalEulerAngles({0.f, 0.f, 30.f});
       }},
      {"a group fades", [&] { fade->setAlpha(0.25f); }},
      {"a group stops taking touches", [&] { fade->setBlocksRaycasts(false); }},
      {"a canvas sorts below another", [&] { front->setSortingOrder(-1); }},
      {"the screen is resized",
       [&] {
         UiSystem::setScreenSize({1920.f, 1080.f});
       }},
      {"a row's spacing changes", [&] { row->spacing = 25.f; }},
      {"a row's cell grows",
       [&] {
         cellA->node().getComponent<RectTransform>()->setSizeDelta({90.f, 50.f});
       }},
      {"a graphic grows", [&] { badge->node().setLocalScale(Vec3(1.5f)); }},
  };
  Snapshot before = fullWalk();
  for (const Step& step : steps) {
    step.change();
    const Snapshot replayed = snapshot();
    const Snapshot walked = fullWalk();
    EXPECT_TRUE(replayed == walked) << step.what;
    EXPECT_FALSE(replayed == before) << step.what << " changed nothing on the screen";
    before = walked;
  }
}
