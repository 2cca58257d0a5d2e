// Closing screens as a desktop player does: the settings screen's X, the Esc key walking back
// through the open screens, and the quit question Esc raises in the refuge.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/UiSettingPanel.h"
#include "game/ui/UiLayerBase.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiQuitConfirm.h"
#include "support/GameHarness.h"

namespace {

class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    game->Frames(90);  // the lobby is up and faded in
    ASSERT_TRUE(Open("pkUiRefugeLobby"));
  }
  // The screen named so, open and in use.
  PrefabUi* Open(const char* name) {
    for (auto layer : {EUiSortingLayer::UiLayerFunction, EUiSortingLayer::UiLayerDialog}) {
      engine::Node* n = UiManager::Layer(layer)->node().findDeep(name);
      if (!n || !n->activeInHierarchy()) continue;
      auto* ui = n->getComponent<PrefabUi>();
      if (ui && ui->IsActive) return ui;
    }
    return nullptr;
  }
  void Escape() {
    static const engine::KeyCode esc = engine::Keys::fromName("Escape");
    engine::Input::queue(engine::InputEvent::keyDown(esc));
    game->Frames(1);
    engine::Input::queue(engine::InputEvent::keyUp(esc));
    game->Frames(30);
  }
  // A click (press and release) in the middle of the named node of an open screen.
  void Click(PrefabUi* screen, const char* nodeName) {
    engine::Node* n = screen->node().findDeep(nodeName);
    ASSERT_NE(n, nullptr) << nodeName;
    auto* rt = n->getComponent<engine::RectTransform>();
    const engine::Vec2 p = rt->localToScreenPoint(rt->localRect().center());
    engine::Input::queue(engine::InputEvent::press(0, p));
    game->Frames(1);
    engine::Input::queue(engine::InputEvent::release(0, p));
    game->Frames(30);
  }
  std::unique_ptr<GameHarness> game;
};

TEST_F(BackKeyTest, TheXButtonAndEscBothCloseTheSettingsAndLeaveTheLobby) {
  UiSettingPanel::ShowUi();
  game->Frames(40);
  PrefabUi* settings = Open("pkUiSettingPanel");
  ASSERT_NE(settings, nullptr);
  Click(settings, "BtClose");
  EXPECT_EQ(Open("pkUiSettingPanel"), nullptr) << "the X closes the screen";
  EXPECT_NE(Open("pkUiRefugeLobby"), nullptr);

  UiSettingPanel::ShowUi();
  game->Frames(40);
  ASSERT_NE(Open("pkUiSettingPanel"), nullptr);
  Escape();
  EXPECT_EQ(Open("pkUiSettingPanel"), nullptr) << "Esc closes the top screen";
  EXPECT_NE(Open("pkUiRefugeLobby"), nullptr) << "and only the top one";
  EXPECT_EQ(Open("pkUiQuitConfirm"), nullptr);
}

TEST_F(BackKeyTest, EscInTheLobbyAsksBeforeQuittingAndQuitEndsTheRunCleanly) {
  Escape();
  PrefabUi* ask = Open("pkUiQuitConfirm");
  ASSERT_NE(ask, nullptr);
  Escape();  // a second Esc is a no
  EXPECT_EQ(Open("pkUiQuitConfirm"), nullptr);
  EXPECT_FALSE(game->engine().quitRequested());

  Escape();
  ask = Open("pkUiQuitConfirm");
  ASSERT_NE(ask, nullptr);
  Click(ask, "BtNo");
  EXPECT_EQ(Open("pkUiQuitConfirm"), nullptr);
  EXPECT_FALSE(game->engine().quitRequested());

  Escape();
  ask = Open("pkUiQuitConfirm");
  ASSERT_NE(ask, nullptr);
  Click(ask, "BtYes");
  EXPECT_TRUE(game->engine().quitRequested());
  EXPECT_EQ(game->engine().exitStatus(), 0);
}

}  // namespace
