/*
 * Builds UI pages from JSON templates, runs tweens against their components and drives a button
 * through a whole headless engine. The fixture tests share a World and static systems that the
 * base fixture resets around each test; the last test runs outside the fixture and resets that
 * state by hand. Values computed by layout are read after a layout pass, and tweens move only when
 * the test calls their update, so the expected numbers are exact fractions of a duration.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "UiTestSupport.h"
#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class UiTemplate : public uitest::UiFixture {
 protected:
  // The base set-up resets UiSystem, so registration comes after it. Templates name components by
  // strings such as "Slider", and instantiate needs those types registered to build them.
  void SetUp() override {
    UiFixture::SetUp();
    UiSystem::registerComponentTypes();
  }
};

// A small page as a template would describe it: a canvas with a fade group, a panel, a
// title, a slider with a fill, a toggle and a button.
const char* kPage = R"({
  "name": "pkUiTest",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingLayer": "High", "sortingOrder": 3, "referenceResolution": [768, 1366]},
    {"type": "FadeGroup", "alpha": 0.5, "interactable": false}
  ],
  "children": [
    {"name": "panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]},
      {"type": "Image", "color": "#101010D9"}],
     "children": [
      {"name": "title", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "size": [400, 60], "anchoredPosition": [0, -10]},
        {"type": "Text", "text": "MISSION <color=#E3CB73>12</color>", "fontSize": 36, "bold": true,
         "alignment": "MiddleCenter", "color": [1, 1, 1]}]},
      {"name": "bar", "components": [
        {"type": "RectTransform", "size": [300, 24]},
        {"type": "Image"},
        {"type": "Slider", "minValue": -5, "maxValue": 5, "wholeNumbers": true, "value": 2, "fillRect": "panel/bar/fill"}],
       "children": [{"name": "fill", "components": [{"type": "RectTransform", "size": [0, 0]}, {"type": "Image"}]}]},
      {"name": "check", "components": [
        {"type": "RectTransform", "size": [40, 40], "anchoredPosition": [-100, -80]},
        {"type": "Image"}, {"type": "Toggle", "isOn": true, "mark": "panel/check/mark"}],
       "children": [{"name": "mark", "components": [{"type": "RectTransform", "size": [30, 30]}, {"type": "Image", "raycastTarget": false}]}]},
      {"name": "ok", "components": [
        {"type": "RectTransform", "size": [200, 80], "anchoredPosition": [0, -150]},
        {"type": "Image", "imageType": "Sliced"}, {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1]}]},
      {"name": "row", "components": [
        {"type": "RectTransform", "size": [300, 30]}, {"type": "HorizontalLayout", "spacing": 4, "childAlignment": "MiddleCenter"}]}
    ]}
  ]
})";

TEST_F(UiTemplate, BuildsAPageFromJson) {
  Template t(nlohmann::json::parse(kPage), "pkUiTest.json");
  // Instantiating yields a detached tree; adding it under the world's root gives it an owner and
  // the parent chain the canvas and layout work from.
  Node* page = root().addChild(t.instantiate());
  auto* canvas = page->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  // "High" is one of the layer names the base fixture sets up before each test.
  EXPECT_EQ(canvas->sortingLayerName(), "High");
  EXPECT_EQ(canvas->sortingOrder(), 3);
  EXPECT_FLOAT_EQ(page->getComponent<FadeGroup>()->alpha(), 0.5f);
  Node* panel = page->find("panel");
  // The 1280 x 720 screen with 768 units across gives a canvas 720 * 768 / 1280 = 432 units high.
  // The panel's anchors span all of it, so its size of -40 is added to the parent's: 728 x 392.
  EXPECT_EQ(panel->getComponent<RectTransform>()->size(), Vec2(768.f - 40.f, 432.f - 40.f));
  EXPECT_NEAR(panel->getComponent<Image>()->color().w, 0xD9 / 255.f, 1e-4f);
  auto* title = page->find("panel/title")->getComponent<Text>();
  EXPECT_EQ(title->fontStyle(), FontStyle::Bold);
  EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
  // Placement is resolved here, before the title's local position is read.
  UiSystem::layout();
  EXPECT_EQ(title->rect().anchoredPosition(), Vec2(0.f, -10.f));
  // The panel is 392 units high around its centre, so its top edge is at 196. The title hangs from
  // that edge by its top pivot, 10 units lower, at 186.
  EXPECT_FLOAT_EQ(page->find("panel/title")->localPosition().y, 196.f - 10.f);
  auto* slider = page->find("panel/bar")->getComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 2.f);
  EXPECT_TRUE(slider->wholeNumbers());
  // The value 2 in the range -5 to 5 is (2 + 5) / 10 = 0.7 of the way, and the slider shows it by
  // moving the fill's right anchor.
  EXPECT_FLOAT_EQ(page->find("panel/bar/fill")->getComponent<RectTransform>()->anchorMax().x, 0.7f);
  auto* toggle = page->find("panel/check")->getComponent<Toggle>();
  EXPECT_TRUE(toggle->isOn());
  // The toggle shows its state through the mark's tint alpha, which is 1 while on.
  EXPECT_EQ(page->find("panel/check/mark")->getComponent<Image>()->tint().w, 1.f);
  EXPECT_EQ(page->find("panel/ok")->getComponent<Image>()->type(), Image::Type::Sliced);
  EXPECT_TRUE(page->find("panel/row")->getComponent<HorizontalLayout>() != nullptr);
  // The group is not interactable: the button ignores a click.
  auto* button = page->find("panel/ok")->getComponent<Button>();
  // The group sits on the page root, two levels above the button, so its flag reaches down through
  // the panel.
  EXPECT_FALSE(button->isInteractable());
  page->getComponent<FadeGroup>()->setInteractable(true);
  EXPECT_TRUE(button->isInteractable());
}

TEST_F(UiTemplate, BadParametersNameTheTemplateNodeAndKey) {
  // Each template holds one bad parameter. The expected text gives the template's name, the node,
  // then the component type and key.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": "r", "components": [{"type": "Text", "alignment": "Middle"}]})", "bad.json: node \"r\": Text.alignment"},
      {R"({"name": "r", "components": [{"type": "Image", "color": "#12"}]})", "bad.json: node \"r\": Image.color"},
      {R"({"name": "r", "components": [{"type": "Image", "sprite": "noslash"}]})", "bad.json: node \"r\": Image.sprite"},
      {R"({"name": "r", "components": [{"type": "Slider", "fillRect": "nope"}]})", "bad.json: node \"r\": Slider.fillRect"},
      {R"({"name": "r", "components": [{"type": "RectTransform", "size": [1]}]})", "bad.json: node \"r\": RectTransform.size"},
      {R"({"name": "r", "components": [{"type": "FadeGroup", "alpha": "x"}]})", "bad.json: node \"r\": FadeGroup.alpha"},
  };
  for (auto [json, prefix] : cases) {
    Template t(nlohmann::json::parse(json), "bad.json");
    try {
      t.instantiate();
      // Reached only when instantiate did not throw. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << json;
    } catch (const std::runtime_error& e) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix and leaves the rest of the message free.
      EXPECT_EQ(std::string(e.what()).rfind(std::string("content error: ") + prefix, 0), 0u) << e.what();
    }
  }
}

TEST_F(UiTemplate, UiTweensTargetTheirComponents) {
  Canvas* c = canvas(root(), "ui");
  Node* page = c->node().createChild("page");
  page->addComponent<RectTransform>()->stretch();
  auto* group = page->addComponent<FadeGroup>();
  Image* heart = image(*page, "heart", Vec2(0.f), Vec2(40.f));
  group->setAlpha(0.f);
  bool shown = false;
  // Page show: fade to 1 over 0.5 s on unscaled time, then take input again.
  group->setReceivesInput(false);
  // Over 0.5 s, one step of 0.25 s gives alpha 0.5 and the second finishes the fade and runs the
  // callback.
  UiTweens::fade(*group, 1.f, 0.5f).setEase(Ease::Linear).setUnscaled().onComplete([&] {
    group->setReceivesInput(true);
    shown = true;
  });
  UiTweens::fillAmount(*heart, 0.25f, 0.8f).setEase(Ease::Linear);
  Time::setTimeScale(0.f);
  // The first argument is scaled time and the second unscaled, so only the fade advances here.
  Tweens::update(0.f, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(heart->fillAmount(), 1.f);  // scaled: paused
  EXPECT_EQ(hitAt(Vec2(0.f)), nullptr);       // input is off during the fade
  Tweens::update(0.f, 0.25f);
  EXPECT_TRUE(shown);
  // The hit test finds the heart again because the callback turned the group's input back on.
  EXPECT_EQ(hitAt(Vec2(0.f)), &heart->node());
  Tweens::update(0.4f, 0.4f);
  // Half of the 0.8 s has passed: 1 + (0.25 - 1) * 0.5 = 0.625.
  EXPECT_FLOAT_EQ(heart->fillAmount(), 0.625f);
  // Killing the image's tweens leaves the group's alone, and a destroyed page takes its.
  UiTweens::fade(*group, 0.f, 1.f);
  // The fill tween is only half done, so there is still one to kill.
  EXPECT_EQ(Tweens::killTarget(heart), 1);
  EXPECT_EQ(Tweens::countTarget(group), 1);
  // Resetting the pointer that detach returns destroys the page, and the group's running fade must
  // go with it.
  page->detach().reset();
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST(UiEngine, InputScriptClicksAButtonHeadless) {
  const std::string path = testing::TempDir() + "hg_ui_click.txt";
  {
    // The inner scope closes the stream, so the script is fully written before the engine starts.
    std::ofstream f(path);
    // Each script line holds a frame number, an action and a position as fractions of the screen.
    f << "# press the button in the middle, then miss it\n4 tap 0.5 0.5\n8 tap 0.05 0.05\n";
  }
  UiSystem::reset();
  Tweens::reset();
  EngineOptions options;
  options.headless = true;
  options.inputScript = path;
  Engine engine(options);
  ASSERT_TRUE(engine.startHeadlessForTests());
  ASSERT_TRUE(Input::install(engine));
  Tweens::install(engine);
  UiSystem::install(engine);
  Node* ui = engine.world().persistentRoot().createChild("ui");
  ui->addComponent<RectTransform>();
  ui->addComponent<Canvas>();
  Node* b = ui->createChild("button");
  // With no position set, the button is centred on the canvas, under the first tap and well away
  // from the second.
  b->addComponent<RectTransform>()->setSizeDelta(Vec2(200.f, 80.f));
  b->addComponent<Image>();
  auto* button = b->addComponent<Button>();
  std::vector<int64_t> clickFrames;
  button->addListener([&] { clickFrames.push_back(Time::frameCount()); });
  // Twelve frames run past the second tap on frame 8 and its release.
  for (int i = 0; i < 12; ++i) engine.frame();
  // A single entry proves both halves: the tap in the middle clicked once, and the one near the
  // corner added nothing.
  EXPECT_EQ(clickFrames, std::vector<int64_t>{5});  // released on frame 5
  std::remove(path.c_str());
  Input::reset();
  UiSystem::reset();
}

}  // namespace
