// The settings screen on the real layout: toggles, the sensitivity scale and saving on close.
#include "game/settings/UiSettingPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventSystemEx.h"
#include "game/data/SerializedPrefs.h"
#include "game/data/SettingModel.h"
#include "game/data/SettingPrefsData.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/settings/SettingsEvents.h"
#include "game/ui/UiLayerBase.h"
#include "game/ui/UiManager.h"
#include "support/GameHarness.h"

namespace {

// The three raw pointers refer to components in the scene that game owns, so they are valid only
// while the harness lives.
class UiSettingPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    game->Frames(60);
    UiSettingPanel::ShowUi();
    game->Frames(40);
    engine::Node* root = UiManager::Layer(EUiSortingLayer::UiLayerFunction)->node().findDeep("pkUiSettingPanel");
    ASSERT_NE(root, nullptr);
    panel = root->getComponent<UiSettingPanel>();
    // The panel's rows are found by walking its nodes: the sensitivity row by its component type,
    // the music row by its settingType, since the toggle rows share one class.
    root->visit([&](engine::Node& n) {
      if (auto* s = n.getComponent<UiSettingAimSensitivity>()) sens = s;
      if (auto* i = n.getComponent<UiSettingItem>(); i && i->settingType == ESettingType::Music) music = i;
    });
    ASSERT_TRUE(panel && sens && music);
  }
  std::unique_ptr<GameHarness> game;
  UiSettingPanel* panel = nullptr;
  UiSettingAimSensitivity* sens = nullptr;
  UiSettingItem* music = nullptr;
};

// Drives the scale past both ends with the buttons, then through the centre slider, and counts the
// events sent on the way.
TEST_F(UiSettingPanelTest, TheSensitivityScaleStopsAtItsEndsAndShowsItsSign) {
  std::vector<int> sent;
  char op;
  EventSystemEx::Register<EGameEvent::SettingAimSensitivity>(
      EventSystemEx::PayloadHandler::Bind(&sent, &op, [&](const EventInt& d) { sent.push_back(d.Value); }));
  // From 0, five of the eight presses reach -5 and three are refused. The twelve presses to the
  // right below take ten steps to +5 and two are refused.
  for (int i = 0; i < 8; ++i) sens->BtLeft();
  EXPECT_EQ(UiSettingAimSensitivity::AimSensitivity(), -5);
  EXPECT_FALSE(sens->btLeft->interactable());
  EXPECT_EQ(sens->aimLevel->text(), "-5");
  // The side sliders split the value by sign and show its size: -5 gives left 5 and right 0, while
  // +3 gives left 0 and right 3.
  EXPECT_FLOAT_EQ(sens->lSlider->value(), 5.f);
  EXPECT_FLOAT_EQ(sens->rSlider->value(), 0.f);
  for (int i = 0; i < 12; ++i) sens->BtRight();
  EXPECT_EQ(UiSettingAimSensitivity::AimSensitivity(), 5);
  EXPECT_FALSE(sens->btRight->interactable());
  EXPECT_EQ(sens->aimLevel->text(), "+5");
  EXPECT_EQ(sent.size(), 15u);  // 5 steps down and 10 up: the refused presses send nothing

  // Cleared so that the next check sees the slider's event alone: one move must send exactly one
  // value, even though the other sliders are updated with it.
  sent.clear();
  sens->cSlider->setValue(3.f);  // the player moves the centre slider
  ASSERT_EQ(sent, std::vector<int>{3});
  EXPECT_FLOAT_EQ(sens->rSlider->value(), 3.f);
  sens->cSlider->setValue(0.f);
  EXPECT_EQ(sens->aimLevel->text(), "0");
  EXPECT_FLOAT_EQ(sens->lSlider->value(), 0.f);
  EXPECT_FLOAT_EQ(sens->rSlider->value(), 0.f);
  EXPECT_TRUE(sens->btLeft->interactable() && sens->btRight->interactable());
}

TEST_F(UiSettingPanelTest, TogglingMusicStopsItAtOnceAndClosingSaves) {
  ASSERT_TRUE(music->State());
  // The starting value must be below the top of the scale, or the single BtRight below would be
  // refused and before + 1 would never be reached.
  const int before = UiSettingAimSensitivity::AimSensitivity();
  ASSERT_LT(before, 5);
  music->BtClick();
  EXPECT_FALSE(music->State());
  EXPECT_FALSE(SettingModel::MusicSwitch());
  game->Frames(2);
  EXPECT_EQ(PoolAudioMsg::CurMusic(), nullptr);
  sens->BtRight();
  const std::string saveFile = game->dataDir() + "/User/PrefsSettingData";
  // Removing any earlier file makes the exists check prove that closing wrote a new one. No frames
  // run between BtClose and that check, so the save cannot wait for a later update.
  std::filesystem::remove(saveFile);
  panel->BtClose();
  EXPECT_FALSE(panel->IsActive);
  // Written at once: the file on disk holds music off and the new sensitivity.
  ASSERT_TRUE(std::filesystem::exists(saveFile));
  auto saved = SerializedPrefs::PrefLoadData<SettingPrefsData>("PrefsSettingData");
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->musicSwitch);
  EXPECT_EQ(saved->aimSensitivity, before + 1);
  EXPECT_TRUE(saved->soundSwitch) << "only what was touched changed";
  // Reopened, the rows read the stored values.
  UiSettingPanel::ShowUi();
  // music and sens still point at the rows found in SetUp, so this relies on closing the panel
  // without destroying its nodes.
  game->Frames(5);
  EXPECT_FALSE(music->State());
  // The plus sign appears only above zero: a stored 1 reads "+1", 0 reads "0" and -1 reads "-1".
  EXPECT_EQ(sens->aimLevel->text(), before + 1 > 0 ? "+" + std::to_string(before + 1) : std::to_string(before + 1));
}

}  // namespace
