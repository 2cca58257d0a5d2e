#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventTrigger.h"

using namespace engine;

namespace {

class UiHit : public uitest::UiFixture {
 protected:
  std::vector<std::string> log;
  // Logs every event that reaches the node as "name:event".
  UiEventTrigger* record(Node& n, bool drags = true) {
    auto* t = n.addComponent<UiEventTrigger>();
    const std::string name = n.name();
    t->onDown = [this, name](const PointerEventData&) { log.push_back(name + ":down"); };
    t->onUp = [this, name](const PointerEventData&) { log.push_back(name + ":up"); };
    t->onClick = [this, name](const PointerEventData&) { log.push_back(name + ":click"); };
    t->onExit = [this, name](const PointerEventData&) { log.push_back(name + ":exit"); };
    if (drags) {
      t->onBeginDragCb = [this, name](const PointerEventData&) { log.push_back(name + ":begin"); };
      t->onDragCb = [this, name](const PointerEventData& e) { log.push_back(name + ":drag " + std::to_string(std::lround(e.delta.x))); };
      t->onEndDragCb = [this, name](const PointerEventData&) { log.push_back(name + ":end"); };
    }
    return t;
  }
  void send(std::vector<InputEvent> events) { UiSystem::dispatch(events); }
  static InputEvent down(Vec2 p) { return InputEvent::press(0, screenOf(p)); }
  static InputEvent move(Vec2 p) { return InputEvent::move(0, screenOf(p)); }
  static InputEvent up(Vec2 p) { return InputEvent::release(0, screenOf(p)); }
};

TEST_F(UiHit, SortingDecidesWhatIsOnTop) {
  // Two root canvases over each other; later siblings draw above earlier ones.
  Canvas* low = canvas(root(), "lowCanvas", "Low", 50);
  Canvas* high = canvas(root(), "highCanvas", "High", 0);
  Image* a = image(high->node(), "a", Vec2(0.f), Vec2(100.f));
  Image* b = image(low->node(), "b", Vec2(0.f), Vec2(100.f));
  EXPECT_EQ(hitAt(Vec2(0.f)), &a->node());  // the later layer wins over a higher order
  high->setSortingLayerName("Low");
  EXPECT_EQ(hitAt(Vec2(0.f)), &b->node());  // same layer: order 50 beats 0
  high->setSortingOrder(51);
  EXPECT_EQ(hitAt(Vec2(0.f)), &a->node());
  high->setSortingOrder(50);
  EXPECT_EQ(hitAt(Vec2(0.f)), &a->node());  // a full tie: the canvas that came alive later
  high->setEnabled(false);                  // a disabled canvas hides its subtree and takes no touches
  EXPECT_EQ(hitAt(Vec2(0.f)), &b->node());

  // Inside a canvas: tree order, unless a nested canvas overrides sorting.
  Image* under = image(b->node(), "under", Vec2(0.f), Vec2(50.f));
  Image* sibling = image(low->node(), "sibling", Vec2(0.f), Vec2(50.f));
  EXPECT_EQ(hitAt(Vec2(0.f)), &sibling->node());
  auto* lift = under->node().addComponent<Canvas>();
  lift->setOverrideSorting(true);
  lift->setSortingLayerName("High");
  lift->setSortingOrder(100);
  EXPECT_EQ(hitAt(Vec2(0.f)), &under->node());
  // The draw list shows the same order.
  ASSERT_FALSE(UiSystem::drawList().empty());
  EXPECT_EQ(UiSystem::drawList().back().graphic, under);
  lift->setEnabled(false);
  EXPECT_EQ(hitAt(Vec2(0.f)), &sibling->node());
  low->node().setActive(false);
  EXPECT_EQ(hitAt(Vec2(0.f)), nullptr);
}

TEST_F(UiHit, FadeGroupsAndTargetsDecideWhoTakesTouches) {
  Canvas* c = canvas(root(), "ui");
  Image* back = image(c->node(), "back", Vec2(0.f), Vec2(300.f));
  Node* page = c->node().createChild("page");
  page->addComponent<RectTransform>()->stretch();
  auto* group = page->addComponent<FadeGroup>();
  Image* cover = image(*page, "cover", Vec2(0.f), Vec2(300.f));
  cover->setColor(Vec4(0.f));  // invisible, still a target
  struct Case {
    float alpha;
    bool blocks;
    bool coverTarget;
    const Node* expected;
  };
  const Case cases[] = {
      {1.f, true, true, &cover->node()}, {0.5f, true, true, &cover->node()}, {0.f, true, true, &back->node()},
      {1.f, false, true, &back->node()}, {1.f, true, false, &back->node()},
  };
  for (const Case& k : cases) {
    group->setAlpha(k.alpha);
    group->setBlocksRaycasts(k.blocks);
    cover->setRaycastTarget(k.coverTarget);
    EXPECT_EQ(hitAt(Vec2(10.f)), k.expected) << k.alpha << " " << k.blocks << " " << k.coverTarget;
  }
  // A group that ignores its parents goes by its own settings only.
  group->setAlpha(0.f);
  Node* inner = page->createChild("inner");
  inner->addComponent<RectTransform>()->stretch();
  auto* innerGroup = inner->addComponent<FadeGroup>();
  innerGroup->setIgnoreParentGroups(true);
  Image* shown = image(*inner, "shown", Vec2(0.f), Vec2(40.f));
  EXPECT_EQ(hitAt(Vec2(0.f)), &shown->node());
  group->setAlpha(1.f);
  group->setBlocksRaycasts(false);
  EXPECT_EQ(hitAt(Vec2(0.f)), &shown->node());
  innerGroup->setIgnoreParentGroups(false);
  EXPECT_EQ(hitAt(Vec2(0.f)), &back->node());

  // A graphic scaled to zero (popping in) takes nothing.
  group->setBlocksRaycasts(true);
  cover->setRaycastTarget(true);
  inner->setLocalScale(Vec3(0.f));
  EXPECT_EQ(hitAt(Vec2(0.f)), &cover->node());
}

TEST_F(UiHit, ClickNeedsDownAndUpOnTheSameElement) {
  Canvas* c = canvas(root(), "ui");
  Image* a = image(c->node(), "a", Vec2(-100.f, 0.f), Vec2(80.f));
  Image* b = image(c->node(), "b", Vec2(100.f, 0.f), Vec2(80.f));
  record(a->node(), false);
  record(b->node(), false);
  send({down(Vec2(-100.f, 0.f)), up(Vec2(-95.f, 5.f))});
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:click", "a:exit"}));
  log.clear();
  // Up goes to the element that took the down, wherever the touch is; no click.
  send({down(Vec2(-100.f, 0.f))});
  send({move(Vec2(100.f, 0.f))});
  send({up(Vec2(100.f, 0.f))});
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:exit", "a:up", "b:exit"}));
}

TEST_F(UiHit, DragsPassTheThresholdAndComeOncePerFrame) {
  Canvas* c = canvas(root(), "ui");
  Image* area = image(c->node(), "area", Vec2(0.f), Vec2(400.f));
  record(area->node());
  const float s = 1280.f / 768.f;
  send({down(Vec2(0.f))});
  send({move(Vec2(3.f / s, 0.f))});  // 3 px: below the 10 px threshold
  EXPECT_EQ(log.back(), "area:down");
  // Two moves in one frame: one drag with the frame's whole movement.
  send({move(Vec2(8.f / s, 0.f)), move(Vec2(23.f / s, 0.f))});
  send({move(Vec2(23.f / s, 0.f))});  // no movement: no drag
  send({up(Vec2(23.f / s, 0.f))});
  EXPECT_EQ(log, (std::vector<std::string>{"area:down", "area:begin", "area:drag 20", "area:up", "area:click", "area:end", "area:exit"}));
}

TEST_F(UiHit, DragOnAParentTakesTheTouchFromAButton) {
  Canvas* c = canvas(root(), "ui");
  Image* area = image(c->node(), "area", Vec2(0.f), Vec2(400.f));
  record(area->node());
  Image* buttonImage = image(area->node(), "button", Vec2(0.f), Vec2(100.f));
  auto* button = buttonImage->node().addComponent<Button>();
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  // A tap clicks the button; the area hears nothing but the exit of its child's chain.
  send({down(Vec2(0.f)), up(Vec2(0.f))});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"area:exit"}));
  log.clear();
  // A drag that starts on the button belongs to the area: the button is released, no click.
  send({down(Vec2(0.f))});
  EXPECT_TRUE(button->pressed());
  send({move(Vec2(20.f, 0.f))});
  EXPECT_FALSE(button->pressed());
  send({up(Vec2(0.f))});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"area:begin", "area:drag 33", "area:end", "area:exit"}));
}

TEST_F(UiHit, InteractableAndActivityGateControls) {
  Canvas* c = canvas(root(), "ui");
  Node* page = c->node().createChild("page");
  page->addComponent<RectTransform>()->stretch();
  auto* group = page->addComponent<FadeGroup>();
  Image* img = image(*page, "button", Vec2(0.f), Vec2(100.f));
  auto* button = img->node().addComponent<Button>();
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  group->setInteractable(false);  // still takes the touch, the button ignores it
  send({down(Vec2(0.f)), up(Vec2(0.f))});
  EXPECT_EQ(clicks, 0);
  group->setInteractable(true);
  button->setInteractable(false);
  send({down(Vec2(0.f)), up(Vec2(0.f))});
  EXPECT_EQ(clicks, 0);
  button->setInteractable(true);
  // Closed while pressed: nothing reaches it any more.
  send({down(Vec2(0.f))});
  page->setActive(false);
  send({up(Vec2(0.f))});
  EXPECT_EQ(clicks, 0);
  page->setActive(true);
  send({down(Vec2(0.f)), up(Vec2(0.f))});
  EXPECT_EQ(clicks, 1);
  // A button whose listener destroys it mid-click does no harm.
  button->addListener([&] { img->node().detach().reset(); });
  send({down(Vec2(0.f)), up(Vec2(0.f))});
  EXPECT_EQ(clicks, 2);
  send({down(Vec2(0.f)), up(Vec2(0.f))});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiHit, SliderValuesAndNotification) {
  Canvas* c = canvas(root(), "ui");
  Image* bar = image(c->node(), "bar", Vec2(0.f), Vec2(200.f, 20.f));
  Node* fill = bar->node().createChild("fill");
  auto* fillRect = fill->addComponent<RectTransform>();
  fillRect->setSizeDelta(Vec2(0.f));
  auto* slider = bar->node().addComponent<Slider>();
  slider->setFillRect(fillRect);
  std::vector<float> heard;
  slider->addListener([&](float v) { heard.push_back(v); });
  slider->setRange(1.f, 5.f);  // the value (0) moves into the range: one notice
  slider->setWholeNumbers(true);
  slider->setValue(2.4f);
  slider->setValue(2.f);  // unchanged after rounding: no notice
  slider->setValueWithoutNotify(3.f);
  slider->setValue(99.f);
  EXPECT_EQ(heard, (std::vector<float>{1.f, 2.f, 5.f}));
  EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 1.f);
  // Touching a quarter of the way along sets the value there.
  heard.clear();
  slider->setRange(0.f, 1.f);
  slider->setWholeNumbers(false);
  heard.clear();
  send({down(Vec2(-50.f, 0.f))});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fillRect->anchorMax().x, 0.25f, 1e-4f);
  send({move(Vec2(50.f, 0.f))});
  send({up(Vec2(50.f, 0.f))});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiHit, ToggleFlipsOnClick) {
  Canvas* c = canvas(root(), "ui");
  Image* box = image(c->node(), "box", Vec2(0.f), Vec2(40.f));
  Image* mark = image(box->node(), "mark", Vec2(0.f), Vec2(30.f));
  auto* toggle = box->node().addComponent<Toggle>();
  toggle->setMark(mark);
  mark->setRaycastTarget(false);
  std::vector<bool> heard;
  toggle->addListener([&](bool on) { heard.push_back(on); });
  EXPECT_EQ(mark->tint().w, 0.f);
  send({down(Vec2(0.f)), up(Vec2(0.f))});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(mark->tint().w, 1.f);
  toggle->setIsOnWithoutNotify(false);
  toggle->setIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(UiHit, TwoFingersAreTwoPointers) {
  Canvas* c = canvas(root(), "ui");
  Image* a = image(c->node(), "a", Vec2(-100.f, 0.f), Vec2(80.f));
  Image* b = image(c->node(), "b", Vec2(100.f, 0.f), Vec2(80.f));
  record(a->node(), false);
  record(b->node(), false);
  send({InputEvent::press(1, screenOf(Vec2(-100.f, 0.f))), InputEvent::press(2, screenOf(Vec2(100.f, 0.f)))});
  send({InputEvent::release(2, screenOf(Vec2(100.f, 0.f))), InputEvent::release(1, screenOf(Vec2(-100.f, 0.f)))});
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "b:up", "b:click", "b:exit", "a:up", "a:click", "a:exit"}));
}

}  // namespace
