// How a button shows what the pointer does to it: the mouse hovering it with no button down,
// a press, a click and a disabled button, as the UI pass draws them (the draw list's corners)
// and where touches still land.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

class UiFeedback : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* c = canvas(root(), "ui");
    Image* img = image(c->node(), "button", Vec2(100.f, 0.f), Vec2(100.f, 60.f));
    button = img->node().addComponent<Button>();
    caption = image(img->node(), "caption", Vec2(0.f), Vec2(40.f, 20.f));
    caption->setRaycastTarget(false);
  }
  // Frames of the UI's own time (the feedback eases on real seconds).
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      Time::beginFrame(1.f / 60.f);
      world->update();
    }
    UiSystem::layout();
  }
  const UiDrawItem& item(const Graphic* g) {
    for (const UiDrawItem& d : UiSystem::drawList())
      if (d.graphic == g) return d;
    ADD_FAILURE() << "not drawn";
    return UiSystem::drawList().front();
  }
  // Where a corner of a graphic's rect is drawn, in screen pixels.
  Vec2 drawnCorner(const Graphic* g) {
    const UiDrawItem& d = item(g);
    return d.feedback.apply(d.toScreen.apply(d.rect.max()));
  }
  Vec2 restCorner(const Graphic* g) {
    const UiDrawItem& d = item(g);
    return d.toScreen.apply(d.rect.max());
  }
  // The drawn size of the button's subtree against its size at rest, seen at a corner.
  float drawnScale(const Graphic* g) {
    const Vec2 centre = screenOf(Vec2(100.f, 0.f));
    return glm::length(drawnCorner(g) - centre) / glm::length(restCorner(g) - centre);
  }
  Button* button = nullptr;
  Image* caption = nullptr;
};

TEST_F(UiFeedback, TheMouseOverAButtonLightsAndGrowsItWhereverTouchesLand) {
  Graphic* face = button->targetGraphic();
  UiSystem::layout();
  UiSystem::hover(screenOf(Vec2(100.f, 0.f)));
  EXPECT_TRUE(button->hovered());
  EXPECT_GT(face->tint().y, 1.f);  // brighter: the tint is multiplied into the sprite
  frames(30);
  EXPECT_NEAR(drawnScale(face), Selectable::kHoverScale, 0.01f);
  EXPECT_NEAR(drawnScale(caption), Selectable::kHoverScale, 0.01f);  // the whole subtree grows
  // Drawn bigger, it still takes touches only inside its rect at rest.
  EXPECT_EQ(hitAt(Vec2(152.f, 0.f)), nullptr);
  EXPECT_EQ(hitAt(Vec2(148.f, 0.f)), &button->node());

  // The mouse moves off (or leaves the window): back to its rest look.
  UiSystem::hover(screenOf(Vec2(-200.f, 0.f)));
  EXPECT_FALSE(button->hovered());
  EXPECT_EQ(face->tint(), Vec4(1.f));
  frames(30);
  EXPECT_NEAR(drawnScale(face), 1.f, 0.005f);
  UiSystem::hover(screenOf(Vec2(100.f, 0.f)));
  UiSystem::hover(std::nullopt);
  EXPECT_FALSE(button->hovered());
}

TEST_F(UiFeedback, APressShrinksItAndAClickPulsesItOnRealTimeWhilePaused) {
  Graphic* face = button->targetGraphic();
  UiSystem::layout();
  Time::setTimeScale(0.f);  // the pause page's buttons react too
  UiSystem::dispatch({InputEvent::press(0, screenOf(Vec2(100.f, 0.f)))});
  frames(30);
  EXPECT_NEAR(drawnScale(face), Selectable::kPressedScale, 0.01f);
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  UiSystem::dispatch({InputEvent::release(0, screenOf(Vec2(100.f, 0.f)))});
  EXPECT_EQ(clicks, 1);
  float peak = 0.f;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    peak = std::max(peak, drawnScale(face));
  }
  EXPECT_GT(peak, 1.08f);  // a pulse well above the rest size
  frames(30);
  EXPECT_NEAR(drawnScale(face), 1.f, 0.005f);  // and back (the touch went up: nothing hovers)
  Time::setTimeScale(1.f);
}

TEST_F(UiFeedback, ADisabledButtonIsDrawnDimmedWithItsContentAndDoesNotReact) {
  button->setInteractable(false);
  UiSystem::layout();
  EXPECT_FLOAT_EQ(item(button->targetGraphic()).groupAlpha, Selectable::kDisabledAlpha);
  EXPECT_FLOAT_EQ(item(caption).groupAlpha, Selectable::kDisabledAlpha);
  UiSystem::hover(screenOf(Vec2(100.f, 0.f)));
  frames(30);
  EXPECT_NEAR(drawnScale(button->targetGraphic()), 1.f, 0.001f);
  // Enabled again: full alpha, and the hover shows.
  button->setInteractable(true);
  frames(30);
  EXPECT_FLOAT_EQ(item(caption).groupAlpha, 1.f);
  EXPECT_NEAR(drawnScale(button->targetGraphic()), Selectable::kHoverScale, 0.01f);
}

TEST_F(UiFeedback, AButtonWithoutTransitionStaysStill) {
  button->setTransition(Selectable::Transition::None);  // a full-screen dim area that closes a page
  button->setInteractable(false);
  UiSystem::layout();
  UiSystem::hover(screenOf(Vec2(100.f, 0.f)));
  frames(30);
  EXPECT_NEAR(drawnScale(button->targetGraphic()), 1.f, 0.001f);
  EXPECT_FLOAT_EQ(item(caption).groupAlpha, 1.f);
}

}  // namespace
