/*
 * Runs a headless engine with the renderer installed and a prepared street scene in its world,
 * then checks the frame statistics, the null device's record and the screen positions of known
 * points. Installing makes the renderer reachable through instance() and ties it to the engine's
 * frame; uninstalling undoes both, which a further frame confirms.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/support/RenderTestScene.h"

namespace {

// Headless runs draw through the null device: the same CPU work each frame, nothing on screen.
TEST(RendererInstall, HeadlessEngineRendersTheStreetThroughTheNullDevice) {
  engine::EngineOptions opt;
  opt.headless = true;
  opt.width = 800;
  opt.height = 450;
  engine::Engine eng(opt);
  engine::Renderer& r = engine::Renderer::install(eng);
  EXPECT_EQ(engine::Renderer::instance(), &r);
  EXPECT_STREQ(r.device().name(), "null");
  for (const char* type : {"Camera", "DirectionalLight", "PointLight", "MeshRenderer", "ParticleSystem", "TrailRenderer", "SpriteRenderer",
                           "RenderEnvironment"})
    EXPECT_TRUE(engine::ComponentRegistry::has(type)) << type;

  rendertest::Scene scene = rendertest::buildRenderTestScene(eng.world().persistentRoot());
  eng.frame();
  eng.frame();
  const engine::RenderStats& s = r.stats();
  EXPECT_EQ(s.views, 2) << "main camera and gun camera";
  EXPECT_TRUE(s.shadowDrawn);
  EXPECT_GT(s.meshInstances, 150);
  EXPECT_LT(s.meshBatches, s.meshInstances / 3) << "shared meshes draw instanced";
  EXPECT_GT(s.billboardQuads, 50) << "fire and smoke";
  EXPECT_EQ(engine::Camera::screenWidth(), 800);
  // The cast relies on the device having reported the name "null" above.
  auto& dev = static_cast<engine::NullRenderDevice&>(r.device());
  ASSERT_EQ(dev.lastFrame().views.size(), 2u);
  // The gun camera draws second and clears depth only, so the main view's colours stay and the gun
  // cannot be hidden by the street.
  EXPECT_EQ(dev.lastFrame().views[1].view.clear, engine::CameraClear::Depth);
  EXPECT_EQ(dev.lastFrame().views[1].meshInstances, 1u) << "the gun camera draws the gun only";

  // The main camera's probes project inside the screen, in front of the camera.
  for (const engine::Vec3& p : {scene.probes.shadowedGround, scene.probes.litGround, scene.probes.farSign, scene.probes.fire}) {
    // x and y are in pixels of the 800 by 450 screen; z is positive for points in front of the
    // camera.
    const engine::Vec3 sp = scene.mainCamera->worldToScreenPoint(p);
    EXPECT_GT(sp.z, 0.f);
    EXPECT_GT(sp.x, 0.f);
    EXPECT_LT(sp.x, 800.f);
    EXPECT_GT(sp.y, 0.f);
    EXPECT_LT(sp.y, 450.f);
  }
  EXPECT_NE(scene.probes.shadowedGround, scene.probes.litGround) << "probe points found";

  // r, dev and s refer to the installed renderer and are not used from here on.
  engine::Renderer::uninstall();
  EXPECT_EQ(engine::Renderer::instance(), nullptr);
  eng.frame();  // the hook is gone with it
  // The settings are global and outlive both engine and scene.
  engine::RenderSettings::get() = engine::RenderSettings{};
}

}  // namespace
