// What a player hears when clicking the hub's buttons with the mouse: one click sound, the one
// the button's ButtonSound names, and no second sound from the screen's own code.
#include "game/pool/ButtonSound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/ui/UiLayerBase.h"
#include "game/ui/UiManager.h"
#include "support/GameHarness.h"

namespace {

// Sounds started so far, by template key (click sounds and the plain button sound).
std::map<std::string, size_t> ClickSounds() {
  std::map<std::string, size_t> out;
  for (const char* key : {"pk_button", "pks_ButtonNormal", "pksUiOpenWeapon", "pksUiBattleEnter", "pksUiSwitch"})
    if (PrefabPool* p = PoolManagerBase::GetPool(std::string("Prefabs/Sound/") + key); p && p->RequestCount() > 0)
      out[key] = p->RequestCount();
  return out;
}

// The screen point at the middle of a node's graphic, as drawn now.
engine::Vec2 ScreenPointOf(engine::Node& n) {
  engine::UiSystem::layout();
  for (const auto& item : engine::UiSystem::drawList())
    if (&item.graphic->node() == &n) return item.toScreen.apply(item.rect.center());
  ADD_FAILURE() << n.name() << " is not drawn";
  return engine::Vec2(-1.f);
}

// A mouse click at the middle of a node: over it, down, up.
void Click(GameHarness& game, engine::Node& n) {
  const engine::Vec2 p = ScreenPointOf(n);
  engine::Input::queue(engine::InputEvent::move(0, p));
  game.Frames(2);
  engine::Input::queue(engine::InputEvent::press(0, p));
  game.Frames(2);
  engine::Input::queue(engine::InputEvent::release(0, p));
  game.Frames(4);  // the sound's template loads, then it plays
}

engine::Node* Screen(const char* name) { return UiManager::Layer(EUiSortingLayer::UiLayerFunction)->node().findDeep(name); }

TEST(ButtonSound, EachHubButtonClicksOnceWithTheSoundItsTypeNames) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  game.Frames(150);  // the lobby has grown in
  engine::Node* lobby = Screen("pkUiRefugeLobby");
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(ClickSounds().empty());

  Click(game, *lobby->findDeep("BtSetting"));
  EXPECT_EQ(ClickSounds(), (std::map<std::string, size_t>{{"pks_ButtonNormal", 1}}));
  game.Frames(60);
  engine::Node* settings = Screen("pkUiSettingPanel");
  ASSERT_NE(settings, nullptr) << "the gear did not open the settings";
  Click(game, *settings->findDeep("Vibration"));
  EXPECT_EQ(ClickSounds(), (std::map<std::string, size_t>{{"pks_ButtonNormal", 1}, {"pksUiSwitch", 1}}));
  Click(game, *settings->findDeep("BtClose"));
  game.Frames(60);
  EXPECT_EQ(ClickSounds()["pks_ButtonNormal"], 2u);

  Click(game, *lobby->findDeep("BtBattle"));
  const auto heard = ClickSounds();
  EXPECT_EQ(heard.count("pk_button"), 0u) << "a screen played its own click sound too";
  EXPECT_EQ(heard.at("pksUiBattleEnter"), 1u);
}

}  // namespace
