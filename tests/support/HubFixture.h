// HubFixture: the whole game booted headless to the refuge, with the lobby open, for tests of
// the hub's screens and the pages a battle ends on. Restart boots a fresh game for the next
// case of a table (the old one goes first: it resets the statics). Also what such tests ask
// of the screen: the tip on top, whether any tip says a text.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/UiCommonTips.h"
#include "support/GameHarness.h"
#include "support/UiQueries.h"

class HubFixture : public ::testing::Test {
 protected:
  // settleFrames: frames run after the refuge is entered (the view reaches the lobby in 60,
  // the lobby has faded in by 120).
  explicit HubFixture(int settleFrames = 120) : _settleFrames(settleFrames) {}
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    game->Frames(_settleFrames);
  }
  void Restart() {
    game.reset();
    SetUp();
  }
  engine::Node& Root() { return game->engine().world().persistentRoot(); }
  void Seconds(float s) { game->Frames(static_cast<int>(s * 60.f)); }
  // The text of the first live tip ("" when none is up).
  std::string Tip() {
    auto* tip = FindActive<UiCommonTips>(Root());
    return tip && tip->tInfo ? tip->tInfo->text() : std::string();
  }
  // Whether any tip on screen says this (earlier tips may still be fading out beside it).
  bool TipShown(const std::string& want) {
    std::function<bool(engine::Node&)> walk = [&](engine::Node& n) {
      if (!n.activeInHierarchy()) return false;
      if (auto* t = n.getComponent<UiCommonTips>(); t && t->IsActive && t->tInfo && t->tInfo->text() == want) return true;
      for (auto& c : n.children())
        if (walk(*c)) return true;
      return false;
    };
    return walk(Root());
  }
  std::unique_ptr<GameHarness> game;

 private:
  int _settleFrames;
};
