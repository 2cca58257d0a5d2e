// Start-up: the gated steps of Init, the settings announcement, and the loading cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "engine/app/Time.h"
#include "engine/render/DirectionalLight.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/EventSystemEx.h"
#include "game/data/ModelCenter.h"
#include "game/data/SettingModel.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/AtlasManager.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/settings/SettingsEvents.h"
#include "game/ui/UILoading.h"
#include "support/GameHarness.h"

namespace {

// The first frame at which the pool of that path has a loaded instance in use (or, for
// preloads, exists at all); -1 while not seen.
struct Watch {
  const char* path;
  bool needReady;
  int64_t frame = -1;
  void check() {
    if (frame >= 0) return;
    PrefabPool* pool = PoolManagerBase::GetPool(path);
    if (!pool) return;
    if (!needReady) {
      frame = engine::Time::frameCount();
      return;
    }
    for (auto* g : pool->Uses())
      if (g->IsLoaded()) frame = engine::Time::frameCount();
  }
};

TEST(Startup, InitRunsItsStepsOneAfterAnotherBehindTheGate) {
  GameHarness game;
  ASSERT_TRUE(game.started());
  Watch firstLogic{"Prefabs/Logic/pkAdsMediationMsg", false};
  Watch lastLogic{"Prefabs/Logic/pkUiShootHeadMsg", true};
  Watch firstPreload{"Prefabs/Ui/pkUiCharacterHeadPanel", false};
  Watch hub{"Prefabs/Item/pkRefugeScene", true};
  int64_t initFrame = -1, refugeFrame = -1;
  for (int i = 0; i < 300 && refugeFrame < 0; ++i) {
    game.Frames(1);
    for (Watch* w : {&firstLogic, &lastLogic, &firstPreload, &hub}) w->check();
    if (initFrame < 0 && GameFsm::CurEGameState() == EGameFsmState::Init) initFrame = engine::Time::frameCount();
    if (refugeFrame < 0 && GameFsm::CurEGameState() == EGameFsmState::EnterRefuge) refugeFrame = engine::Time::frameCount();
  }
  ASSERT_GE(initFrame, 0);
  ASSERT_GE(refugeFrame, 0);
  EXPECT_EQ(firstLogic.frame, initFrame + 1);      // the logic objects are asked for in the first frame after entry
  EXPECT_GT(firstPreload.frame, lastLogic.frame);  // preloading starts only once the last logic object is ready
  EXPECT_GE(hub.frame, firstPreload.frame);
  EXPECT_GT(refugeFrame, hub.frame);  // the hub is entered only after its content is ready
}

TEST(Startup, SettingsAreAnnouncedAfterTheModelsAndBeforeAnyLogicObject) {
  GameHarness game;
  ASSERT_TRUE(game.started());
  std::vector<std::string> seen;
  char addOp, switchOp, sensOp;
  EventSystemEx::Register<EGameEvent::GameFsmAddMsg>(EventSystemEx::EventHandler::Bind(&game, &addOp, [&] {
    seen.push_back("AddMsg models=" + std::to_string(ModelCenter::Models.size()) +
                   " logic=" + (PoolManagerBase::GetPool("Prefabs/Logic/pkAdsMediationMsg") ? "yes" : "no"));
  }));
  EventSystemEx::Register<EGameEvent::SettingSwitch>(EventSystemEx::PayloadHandler::Bind(
      &game, &switchOp, [&](const EventSettingSwitch& d) { seen.push_back("Switch " + std::to_string(static_cast<int>(d.SettingType))); }));
  EventSystemEx::Register<EGameEvent::SettingAimSensitivity>(
      EventSystemEx::PayloadHandler::Bind(&game, &sensOp, [&](const EventInt&) { seen.push_back("Sensitivity"); }));
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  // The test's handler was registered before the models existed, so it hears the start-up
  // message first; the settings model then announces music, sound, shadow, power saving,
  // vibration and the sensitivity.
  const std::vector<std::string> expected = {
      "AddMsg models=6 logic=no", "Switch 1", "Switch 0", "Switch 3", "Switch 4", "Switch 2", "Sensitivity"};
  EXPECT_EQ(seen, expected);
}

// Every atlas is drawn while the start-up cover is up: the lobby's first icons cost the
// visible hub no frame (drawing one atlas takes tens of milliseconds).
TEST(Startup, TheAtlasesAreDrawnBeforeTheHubIsEntered) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  EXPECT_EQ(AtlasManager::AtlasPools.size(), 6u);
  for (const auto& [type, atlas] : AtlasManager::AtlasPools) EXPECT_NE(atlas, nullptr) << AtlasTypeName(type);
}

// Hidden, the cover takes no touches and its spinner stands still (the hub behind it moves
// nothing it does not need to); shown again, it takes touches and the spinner turns.
// The loading cover's fade group once the game has entered the hub and the cover faded out.
engine::FadeGroup* CoverOverTheHub(GameHarness& game) {
  if (!game.RunUntilState("EnterRefuge")) return nullptr;
  game.Frames(60);  // the cover fades out
  UILoading* cover = UILoading::Current();
  return cover ? cover->node().getComponent<engine::FadeGroup>() : nullptr;
}

TEST(Startup, TheHiddenLoadingCoverTakesNoTouchesAndItsSpinnerStandsStill) {
  GameHarness game;
  auto* group = CoverOverTheHub(game);
  ASSERT_NE(group, nullptr);
  UILoading* cover = UILoading::Current();
  EXPECT_FLOAT_EQ(group->alpha(), 0.f);
  EXPECT_FALSE(group->blocksRaycasts());
  engine::Node* spinner = cover->node().findDeep("Spinner");
  ASSERT_NE(spinner, nullptr);
  const uint64_t still = spinner->transformVersion();
  game.Frames(10);
  EXPECT_EQ(spinner->transformVersion(), still);
  // Shown again for the next load, it takes touches while it covers the screen.
  UILoading::ShowLoading(ELoadingType::Login, "Loading……", nullptr);
  game.Frames(20);
  EXPECT_FLOAT_EQ(group->alpha(), 1.f);
  EXPECT_TRUE(group->blocksRaycasts());
  const float angle = spinner->localEulerAngles().z;
  game.Frames(5);
  const float turned = engine::wrapAngle360(spinner->localEulerAngles().z - angle);
  EXPECT_GT(turned, 1.f);
  EXPECT_LT(turned, 359.f);
}

// The world's first frame after a load is drawn under the whole cover (what it draws for the
// first time costs that frame): the fade out starts only after it, and then goes all the way.
TEST(Startup, TheCoverStaysWholeOverTheWorldsFirstFrameThenFadesOut) {
  GameHarness game;
  auto* group = CoverOverTheHub(game);
  ASSERT_NE(group, nullptr);
  UILoading::ShowLoading(ELoadingType::Login, "Loading……", nullptr);
  game.Frames(20);
  ASSERT_TRUE(UILoading::Hiding());

  UILoading::HideLoading();
  EXPECT_FALSE(group->blocksRaycasts());  // touches reach the world at once
  EXPECT_FALSE(UILoading::Hiding());
  game.Frames(1);
  EXPECT_FLOAT_EQ(group->alpha(), 1.f);  // the world's first frame, under the whole cover
  game.Frames(3);
  EXPECT_GT(group->alpha(), 0.f);
  EXPECT_LT(group->alpha(), 1.f);  // fading
  game.Frames(60);
  EXPECT_FLOAT_EQ(group->alpha(), 0.f);
}

}  // namespace

namespace {

// What the settings screen switches reaches its consumers at once: shadows, frame rate,
// sound and music; the hub's own music is the refuge loop.
TEST(Startup, SettingsReachShadowsFrameRateSoundAndMusic) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  game.Frames(30);
  EXPECT_EQ(PoolAudioMsg::MusicName(), "pkBgm_Refuge");
  ASSERT_NE(engine::DirectionalLight::shadowCaster(), nullptr);

  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Shadow, false));
  EXPECT_EQ(engine::DirectionalLight::shadowCaster(), nullptr);
  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Shadow, true));
  EXPECT_NE(engine::DirectionalLight::shadowCaster(), nullptr);

  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::PowerSaving, true));
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::PowerSaving, false));
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);

  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Sound, false));
  EXPECT_FALSE(PoolAudioMsg::SoundOn());
  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Music, false));
  game.Frames(2);
  EXPECT_EQ(PoolAudioMsg::CurMusic(), nullptr);
  EXPECT_TRUE(SettingModel::Instance()->IsAutoSave);  // written at the next regular save
}

}  // namespace
