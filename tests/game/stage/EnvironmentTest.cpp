// A battle scene's mood: lightning's strikes (two flashes, thunder on the second, 5 to 15 s
// apart), the hub switching the stage's lights and fog off, the shadow setting reaching only
// the lights that carry a GameLight.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/StageSo.h"
#include "game/flow/FlowEvents.h"
#include "game/pool/PoolEvents.h"
#include "game/settings/SettingsEvents.h"
#include "game/stage/GameEnvironment.h"
#include "game/stage/GameLight.h"
#include "game/stage/LightningScript.h"
#include "game/stage/StageEvents.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// One flash as the frame loop sees it, in seconds of simulated time. off keeps its -1 until the
// light goes out, which is how a flash still burning when the loop ends is told apart.
struct Flash {
  double on = 0, off = -1;
  bool thunder = false;
  bool litBackground = false, boltShown = false;
};

TEST(Lightning, StrikesTwiceWithThunderOnTheSecondFlashThenPausesFiveToFifteenSeconds) {
  engine::World world;
  auto sky = std::make_unique<engine::Node>("Lightning");
  auto* light = sky->createChild("Flash")->addComponent<engine::DirectionalLight>();
  engine::Node* bolt = sky->createChild("Bolt");
  auto* lightning = sky->addComponent<LightningScript>();
  lightning->lightObject = light;
  // The fields are wired before the tree joins the world, and the light and the bolt are checked
  // for darkness straight after, before any Step has run.
  lightning->lightningSprites = {bolt};
  auto camNode = std::make_unique<engine::Node>("Camera");
  auto* cam = camNode->addComponent<engine::Camera>();
  world.persistentRoot().addChild(std::move(camNode));
  world.persistentRoot().addChild(std::move(sky));
  // Dark until the first strike.
  EXPECT_FALSE(light->enabled());
  EXPECT_FALSE(bolt->activeSelf());

  // The aim camera and the environment announce themselves as a battle is entered.
  EventSystemEx::Send<EGameEvent::SyncMainCamera>(EventCamera(cam));
  // This sky colour is what the camera's background must return to after each flash, so it has to
  // differ from the lightning's own background colour.
  SceneCameraInfo sceneSky;
  sceneSky.Color = Vec4(0.1f, 0.12f, 0.11f, 1.f);
  EventSystemEx::Send<EGameEvent::SyncMainCameraColor>(sceneSky);
  EventSystemEx::Send<EGameEvent::GameFsmBattleEnter>();
  EXPECT_TRUE(LightningScript::Begin());

  double now = 0;
  int thunders = 0;
  // The address of op identifies the handler: UnRegister below passes the same two pointers with a
  // null function, so op must outlive the registration.
  const char op = 0;
  EventSystemEx::Register<EGameEvent::PlaySound>(EventSystemEx::PayloadHandler::Bind(&op, &op, [&](const EventString& d) {
    if (d.Value == "pksThunder") ++thunders;
  }));
  // A fixed seed makes the draws from engine::Random the same on each run, so a failing strike can
  // be reproduced.
  engine::Random::seed(2024);
  std::vector<Flash> flashes;
  bool was = false;
  const float dt = 1.f / 60.f;
  // 60 * 300 steps of 1/60 s make 18000 frames, or 300 s of storm, run without waiting for real
  // time.
  for (int frame = 0; frame < 60 * 300; ++frame, now += dt) {
    // The count is taken before Step so that a thunder sent during it is credited to this very
    // frame.
    const int before = thunders;
    lightning->Step(dt);
    const bool is = lightning->Flashing();
    // The light has just come on. Everything is sampled in the same frame, so thunder, background
    // and bolt must all change together with the light, not a frame later.
    if (is && !was) {
      Flash f;
      f.on = now;
      f.thunder = thunders > before;
      f.litBackground = cam->backgroundColor() == lightning->lightningBackgroundColor;
      f.boltShown = bolt->activeSelf();
      EXPECT_TRUE(light->enabled());
      EXPECT_GE(light->intensity(), lightning->minIntensity);
      EXPECT_LE(light->intensity(), lightning->maxIntensity);
      flashes.push_back(f);
    } else if (!is && was) {
      // was starts false, so the light can only go out after a flash was pushed, and back() has an
      // element here.
      flashes.back().off = now;
      EXPECT_FALSE(light->enabled());
      EXPECT_FALSE(bolt->activeSelf());
      EXPECT_EQ(cam->backgroundColor(), sceneSky.Color);
    } else if (!is) {
      // Reached only when this frame and the one before are both dark.
      EXPECT_EQ(thunders, before) << "thunder without a flash at " << now;
    }
    was = is;
  }
  // The handler holds thunders by reference, so it has to be gone before this function returns.
  EventSystemEx::UnRegister<EGameEvent::PlaySound>(EventSystemEx::PayloadHandler::Bind(&op, &op, nullptr));

  ASSERT_GE(flashes.size(), 40u);  // 300 s of storm: twenty or more strikes
  // A flash cut off by the end of the loop has no duration to check. If an odd number remains, the
  // last one has lost its partner: 53 flashes become 52, paired by index as 0 and 1, 2 and 3, and
  // so on.
  if (flashes.back().off < 0) flashes.pop_back();
  if (flashes.size() % 2) flashes.pop_back();
  // Flashes are seen to start and stop only on whole steps, so a measured time can be off by about
  // one step. The extra 1e-4 absorbs rounding in the summed time.
  const double frame = dt + 1e-4;
  for (size_t i = 0; i + 1 < flashes.size(); i += 2) {
    const Flash& first = flashes[i];
    const Flash& second = flashes[i + 1];
    EXPECT_FALSE(first.thunder) << "strike " << i / 2;
    EXPECT_TRUE(second.thunder) << "strike " << i / 2;
    EXPECT_TRUE(first.litBackground && second.litBackground && first.boltShown && second.boltShown) << "strike " << i / 2;
    // Each flash is an instant; the two of a strike are at most 2 s apart.
    EXPECT_LE(first.off - first.on, lightning->lightDuration + frame);
    EXPECT_LE(second.on - first.off, lightning->maxFlashDelay + frame);
    EXPECT_GE(second.on - first.off, lightning->minFlashDelay - frame);
    if (i + 2 < flashes.size()) {
      // The pause runs from the end of the second flash to the start of the next strike. With the
      // tolerance, about 4.98 to 15.03 s is accepted.
      const double pause = flashes[i + 2].on - second.off;
      EXPECT_GE(pause, 5.0 - frame) << "strike " << i / 2;
      EXPECT_LE(pause, 15.0 + 2 * frame) << "strike " << i / 2;
    }
  }
  EXPECT_EQ(thunders * 2, static_cast<int>(flashes.size()) + (flashes.size() % 2));
  // The begun flag is static, so left set it would carry over into tests run later in the same
  // process.
  LightningScript::SetBegin(false);
}

// The least scene a GameEnvironment needs here: itself and the two lights it drives. The world
// owns the nodes, and the plain pointers stay valid after the move because only ownership changes
// hands.
struct Stage {
  engine::World world;
  GameEnvironment* env = nullptr;
  engine::DirectionalLight* common = nullptr;
  engine::DirectionalLight* target = nullptr;
  Stage() {
    auto root = std::make_unique<engine::Node>("Stage");
    common = root->createChild("CommonLight")->addComponent<engine::DirectionalLight>();
    target = root->createChild("TargetLight")->addComponent<engine::DirectionalLight>();
    env = root->createChild("Environment")->addComponent<GameEnvironment>();
    env->commonLight = common;
    env->targetLight = target;
    world.sceneRoot().addChild(std::move(root));
  }
};

// A filled record whose colours, angles and intensities differ between the two lights, so a mix-up
// of fields shows in the checks.
GameEnvironmentInfo Dusk() {
  GameEnvironmentInfo i;
  i.NormalLightInfo = {Vec4(1.f, 0.6f, 0.3f, 1.f), Vec3(12.f, 160.f, 0.f), 1.2f};
  i.TargetLightInfo = {Vec4(0.4f, 0.4f, 0.6f, 1.f), Vec3(40.f, 20.f, 0.f), 0.3f};
  // The first colour ends up as the ambient light and the second as the fog colour, followed by
  // the fog's start and end distances.
  i.SceneFogInfo = {Vec4(0.5f, 0.4f, 0.4f, 1.f), Vec4(0.8f, 0.5f, 0.3f, 1.f), 50.f, 240.f};
  i.SceneCameraInfo.Color = Vec4(0.9f, 0.55f, 0.35f, 1.f);
  return i;
}

TEST(GameEnvironment, AppliesTheStageLightFogAndSkyAndTheHubSwitchesTheStageLightsAndFogOff) {
  // The render settings are shared by the whole process. This is a copy, put back at the end of
  // the test.
  const engine::RenderSettings saved = engine::RenderSettings::get();
  Stage stage;
  auto camNode = std::make_unique<engine::Node>("Camera");
  stage.env->curCamera = camNode->addComponent<engine::Camera>();
  const GameEnvironmentInfo dusk = Dusk();
  stage.env->SetGameEnvironment(dusk);
  // A reference to the live settings, so the later checks see what the hub event changes, and the
  // edits below reach the environment's handler.
  auto& rs = engine::RenderSettings::get();
  EXPECT_TRUE(rs.fog);
  EXPECT_EQ(rs.fogColor, Vec3(0.8f, 0.5f, 0.3f));
  EXPECT_EQ(rs.fogStart, 50.f);
  EXPECT_EQ(rs.fogEnd, 240.f);
  EXPECT_EQ(rs.ambient, Vec3(0.5f, 0.4f, 0.4f));
  EXPECT_TRUE(stage.common->enabled() && stage.target->enabled());
  EXPECT_EQ(stage.common->intensity(), 1.2f);
  EXPECT_EQ(stage.common->color(), Vec3(1.f, 0.6f, 0.3f));
  // Angles are compared by distance with a small tolerance, not for exact equality.
  EXPECT_LT(glm::length(stage.common->node().eulerAngles() - Vec3(12.f, 160.f, 0.f)), 1e-3f);
  EXPECT_EQ(stage.env->curCamera->backgroundColor(), dusk.SceneCameraInfo.Color);
  // Read back, the scene gives the record it was given (what stage authors copy).
  const GameEnvironmentInfo back = stage.env->GetGameEnvironmentInfo();
  EXPECT_EQ(back.SceneFogInfo.FogEnd, 240.f);
  EXPECT_EQ(back.NormalLightInfo.Intensity, 1.2f);

  // The fog is still exactly what the stage set, so the hub event turns it off along with both
  // lights.
  EventSystemEx::Send<EGameEvent::GameFsmRefuges>();
  EXPECT_FALSE(stage.common->enabled());
  EXPECT_FALSE(stage.target->enabled());
  EXPECT_FALSE(rs.fog);

  // When the hub has already put up its own haze (its handler ran first), that one stays.
  stage.env->SetGameEnvironment(dusk);
  // Colour, start and end now all differ from the stage's record (16 to 70 against 50 to 240),
  // which marks the fog as someone else's. The lights must still go off.
  rs.fogColor = Vec3(0.2f, 0.18f, 0.27f);
  rs.fogStart = 16.f;
  rs.fogEnd = 70.f;
  EventSystemEx::Send<EGameEvent::GameFsmRefuges>();
  EXPECT_FALSE(stage.common->enabled());
  EXPECT_TRUE(rs.fog);
  EXPECT_EQ(rs.fogEnd, 70.f);
  engine::RenderSettings::get() = saved;
}

TEST(GameEnvironment, AnEmptyStageRecordIsTold) {
  EXPECT_TRUE(GameEnvironment::IsEmpty(GameEnvironmentInfo{}));
  EXPECT_FALSE(GameEnvironment::IsEmpty(Dusk()));
}

// The sun carries a GameLight and the moon does not, which makes the moon the control: its shadows
// must stay on throughout.
TEST(GameLight, TheShadowSettingTogglesOnlyLightsThatCarryAGameLight) {
  engine::World world;
  auto root = std::make_unique<engine::Node>("Lights");
  engine::Node* sunNode = root->createChild("Sun");
  auto* sun = sunNode->addComponent<engine::DirectionalLight>();
  sunNode->addComponent<GameLight>();
  auto* moon = root->createChild("Moon")->addComponent<engine::DirectionalLight>();
  sun->setCastShadows(true);
  moon->setCastShadows(true);
  world.persistentRoot().addChild(std::move(root));
  ASSERT_TRUE(sun->castShadows());

  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Shadow, false));
  EXPECT_FALSE(sun->castShadows());
  EXPECT_TRUE(moon->castShadows());
  // Other switches leave the shadows alone.
  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Music, true));
  // Music was switched on while shadows are off. A handler that ignored the setting's type would
  // have turned the sun's shadows back on here.
  EXPECT_FALSE(sun->castShadows());
  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Shadow, true));
  EXPECT_TRUE(sun->castShadows());
  EXPECT_TRUE(moon->castShadows());
}

}  // namespace
