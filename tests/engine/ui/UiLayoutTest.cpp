#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/scene/Node.h"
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
  for (int i = 0; i < 3; ++i)
    expectNear(Vec2(cells[i]->node().localPosition()), Vec2(-150.f + 10.f + i * 25.f + 10.f, 20.f - 15.f));
  layout->childAlignment = TextAnchor::MiddleCenter;
  UiSystem::layout();
  // Content 70 wide centred in the 290 left after padding.
  expectNear(Vec2(cells[0]->node().localPosition()), Vec2(-140.f + 110.f + 10.f, 0.f));
}

}  // namespace
