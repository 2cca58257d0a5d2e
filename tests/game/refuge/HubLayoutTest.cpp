// The lobby and the settings screen at the window sizes players use, landscape and portrait:
// no two widgets overlap, every widget stays on the screen, and no caption is drawn smaller
// than a legible size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameFsmInit.h"
#include "game/settings/UiSettingPanel.h"
#include "game/ui/UiLayerBase.h"
#include "game/ui/UiManager.h"
#include "support/GameHarness.h"

namespace {

struct Box {
  std::string name;
  engine::Vec2 min, max;
};

Box ScreenBox(engine::Node& n) {
  auto* rt = n.getComponent<engine::RectTransform>();
  const engine::Rect r = rt->localRect();
  const engine::Vec2 a = rt->localToScreenPoint(r.min), b = rt->localToScreenPoint(r.max());
  return {n.name(), glm::min(a, b), glm::max(a, b)};
}

bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

engine::Node* OpenScreen(const char* name) {
  engine::Node* n = UiManager::Layer(EUiSortingLayer::UiLayerFunction)->node().findDeep(name);
  return n && n->activeInHierarchy() ? n : nullptr;
}

// Smallest text on the screen in pixels (font size times the canvas factor) and which.
std::pair<float, std::string> SmallestText(engine::Node& root) {
  std::pair<float, std::string> smallest{1e9f, ""};
  root.visit([&](engine::Node& n) {
    auto* t = n.getComponent<engine::Text>();
    if (!t || !n.activeInHierarchy() || t->text().empty()) return;
    auto* rt = n.getComponent<engine::RectTransform>();
    const float px = t->fontSize() * rt->canvas()->scaleFactor();
    if (px < smallest.first) smallest = {px, t->text()};
  });
  return smallest;
}

void CheckNoOverlap(const std::vector<Box>& boxes, engine::Vec2 screen, const std::string& where) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max.x <= screen.x + 0.5f && a.max.y <= screen.y + 0.5f)
        << where << ": " << a.name << " leaves the screen (" << a.min.x << "," << a.min.y << " .. " << a.max.x << "," << a.max.y << ")";
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(a, boxes[j])) << where << ": " << a.name << " overlaps " << boxes[j].name;
  }
}

// A caption's text as drawn: from its rect's left edge (captions are left-aligned), its text's
// own width.
Box TextBox(engine::Node& n) {
  Box b = ScreenBox(n);
  auto* t = n.getComponent<engine::Text>();
  const float scale = n.getComponent<engine::RectTransform>()->canvas()->scaleFactor();
  b.max.x = b.min.x + t->preferredSize().x * scale;
  return b;
}

TEST(HubLayoutTest, NothingOverlapsAndEveryCaptionIsLegibleAtEverySize) {
  // Mission 7: the weapon room, the shop and the bestiary are open, so the lobby shows all its buttons.
  GameFsmInit::SetStartMission(7);
  // The jump is for this boot only: later boots in the same process start where a save does.
  struct ForgetJump {
    ~ForgetJump() { GameFsmInit::SetStartMission(0); }
  } forgetJump;
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  game.Frames(120);
  engine::Node* lobby = OpenScreen("pkUiRefugeLobby");
  ASSERT_NE(lobby, nullptr);
  constexpr float kLegiblePx = 11.f;
  for (engine::Vec2 size : {engine::Vec2(640, 360), engine::Vec2(1280, 720), engine::Vec2(1920, 1080), engine::Vec2(720, 1280)}) {
    const std::string where = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    engine::UiSystem::setScreenSize(size);
    engine::UiSystem::layout();

    // The lobby's blocks, and each round button with its caption under it.
    std::vector<Box> boxes;
    for (const char* name : {"Header", "Card", "BtBattle", "BtSetting", "BtNoAds", "BtGuns", "BtShop", "BtCreatures", "Coin", "Gem"}) {
      engine::Node* n = lobby->findDeep(name);
      if (!n) n = UiManager::Layer(EUiSortingLayer::UiLayerFunction)->node().findDeep(name);
      ASSERT_NE(n, nullptr) << name;
      boxes.push_back(ScreenBox(*n));
    }
    for (const char* name : {"BtSetting", "BtNoAds"}) {
      Box caption = ScreenBox(*lobby->findDeep(name)->find("Caption"));
      caption.name = std::string(name) + " caption";
      boxes.push_back(caption);
    }
    CheckNoOverlap(boxes, size, where + " lobby");
    // The wide buttons' captions end inside their buttons, clear of the edge.
    for (const char* name : {"BtGuns", "BtShop", "BtCreatures"}) {
      engine::Node* button = lobby->findDeep(name);
      ASSERT_TRUE(button && button->activeInHierarchy()) << name << " is not shown at mission 7";
      const Box text = TextBox(*button->find("Caption")), face = ScreenBox(*button);
      EXPECT_LE(text.max.x, face.max.x - 4.f * size.x / 1280.f)
          << where << ": the caption of " << name << " runs to the button's edge (text " << text.min.x << ".." << text.max.x << ", button "
          << face.min.x << ".." << face.max.x << ")";
    }
    const auto lobbyText = SmallestText(*lobby);
    EXPECT_GE(lobbyText.first, kLegiblePx) << where << ": \"" << lobbyText.second << "\"";

    UiSettingPanel::ShowUi();
    game.Frames(40);
    engine::Node* settings = OpenScreen("pkUiSettingPanel");
    ASSERT_NE(settings, nullptr);
    engine::UiSystem::setScreenSize(size);  // the frames laid the screen out at the engine's size
    engine::UiSystem::layout();
    std::vector<Box> rows;
    for (const char* name : {"Sound", "Music", "Vibration", "Shadow", "PowerSaving", "Sensitivity", "Title", "Version"})
      rows.push_back(ScreenBox(*settings->findDeep(name)));
    CheckNoOverlap(rows, size, where + " settings");
    const Box panel = ScreenBox(*settings->find("Panel"));
    EXPECT_TRUE(panel.min.y >= -0.5f && panel.max.y <= size.y + 0.5f) << where << ": the settings panel leaves the screen";
    const auto settingsText = SmallestText(*settings);
    EXPECT_GE(settingsText.first, kLegiblePx) << where << ": \"" << settingsText.second << "\"";
    settings->getComponent<UiSettingPanel>()->BtClose();
    game.Frames(90);  // the lobby shows itself again: let its entry animation finish
  }
}

}  // namespace
