/*
 * Renders small hand-built scenes through a device that records instead of drawing, and checks
 * what the renderer passed to it: views, batches, instances, lights, the shadow matrix and
 * billboard vertices. The fixture holds the world, the renderer with its device and two shared
 * meshes; helpers add cameras and meshes, and frame() renders once and returns the device's
 * record. Tests typically change the scene and render again, so values to be compared across
 * frames are copied out first. Global render settings are reset around each test.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {
using engine::Camera;
using engine::MeshRenderer;
using engine::Node;
using engine::NullRenderDevice;
using engine::Vec3;
using engine::Vec4;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderSettings::get() = engine::RenderSettings{};
    auto dev = std::make_unique<NullRenderDevice>();
    // The renderer takes ownership in the next step, so the pointer is fetched before the move and
    // stays usable only as long as the renderer lives.
    device = dev.get();
    renderer = std::make_unique<engine::Renderer>(std::move(dev));
    engine::MeshBuilder b;
    b.addBox(Vec3(1.f), Vec4(1.f));
    box = b.build();
    // The builder is reused; without clearing it the ball would contain the box as well.
    b.clear();
    b.addSphere(0.5f, Vec4(1.f));
    ball = b.build();
  }
  void TearDown() override { engine::RenderSettings::get() = engine::RenderSettings{}; }

  // Without a rotation the camera looks along +Z, so larger z is further ahead. The default mask
  // draws all 32 layers.
  Camera* camera(const Vec3& pos, int order = 0, uint32_t mask = 0xFFFFFFFFu) {
    Node* n = root().createChild("cam");
    n->setLocalPosition(pos);
    auto* c = n->addComponent<Camera>();
    c->setOrder(order);
    c->setCullingMask(mask);
    return c;
  }
  MeshRenderer* mesh(const std::shared_ptr<const engine::Mesh>& m, const Vec3& pos, int layer = 0, Node* parent = nullptr) {
    Node* n = (parent ? parent : &root())->createChild("mesh");
    n->setLocalPosition(pos);
    n->setLayer(layer);
    return n->addComponent<MeshRenderer>(m);
  }
  Node& root() { return world.persistentRoot(); }
  // The fixed 1280 by 720 size is what the viewport expectations are computed from. The record
  // belongs to the device and describes its last frame.
  const NullRenderDevice::FrameRecord& frame() {
    renderer->render(1280, 720);
    return device->lastFrame();
  }

  // Declared before the renderer so that it is destroyed after it, since members go in reverse
  // order.
  engine::World world;
  NullRenderDevice* device = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  std::shared_ptr<const engine::Mesh> box, ball;
};

TEST_F(RendererTest, CullsByLayerMaskVisibilityActivityAndFrustum) {
  camera(Vec3(0, 0, -10), 0, ~(1u << 5));
  mesh(box, Vec3(0, 0, 0), 0);
  mesh(box, Vec3(1, 0, 0), 5);                   // layer not in the mask
  mesh(box, Vec3(-1, 0, 0))->setVisible(false);  // hidden renderer
  mesh(box, Vec3(0, 1, 0))->setEnabled(false);   // disabled component
  Node* parked = root().createChild("UnUse");
  parked->setActive(false);
  mesh(box, Vec3(0, 2, 0), 0, parked);  // parked under an inactive node
  mesh(box, Vec3(0, 0, -30));           // behind the camera
  mesh(box, Vec3(500, 0, 10));          // far off to the side
  mesh(box, Vec3(0, 0, 2000));          // beyond the far plane
  MeshRenderer* shrunk = mesh(box, Vec3(0, -1, 0));
  shrunk->node().setLocalScale(Vec3(0.f));  // scaled to nothing
  mesh(box, Vec3(0, 0, 10));                // in view

  auto& f = frame();
  ASSERT_EQ(f.views.size(), 1u);
  // Only the box at the origin and the one at z 10 pass every test.
  EXPECT_EQ(f.views[0].meshInstances, 2u);
  EXPECT_EQ(renderer->stats().meshInstances, 2);

  // Showing them again brings them back (the lists follow activity).
  parked->setActive(true);
  shrunk->node().setLocalScale(Vec3(1.f));
  // The parked box and the shrunken one join the earlier two; the rest stay out for their own
  // reasons.
  EXPECT_EQ(frame().views[0].meshInstances, 4u);
}

TEST_F(RendererTest, GroupsSharedMeshesIntoInstancedBatches) {
  camera(Vec3(0, 0, -30));
  for (int i = 0; i < 10; ++i) mesh(box, Vec3(i - 5.f, 0, 0));
  for (int i = 0; i < 5; ++i) mesh(ball, Vec3(i - 2.f, 2, 0));
  MeshRenderer* mirrored = mesh(box, Vec3(0, -2, 0));
  mirrored->node().setLocalScale(Vec3(-1.f, 1.f, 1.f));
  auto& f = frame();
  ASSERT_EQ(f.views.size(), 1u);
  // Boxes, balls and the mirrored box make three batches with 10 + 5 + 1 instances. The mirrored
  // box uses the same mesh as the others, so eleven boxes count towards the triangles.
  EXPECT_EQ(f.views[0].meshBatches, 3u);
  EXPECT_EQ(f.views[0].meshInstances, 16u);
  EXPECT_EQ(f.views[0].triangles, 11u * box->triangleCount() + 5u * ball->triangleCount());
  size_t mirroredBatches = 0;
  for (auto& b : device->lastBatches()) {
    if (b.mirrored) {
      ++mirroredBatches;
      EXPECT_EQ(b.instanceCount, 1u);
    }
  }
  EXPECT_EQ(mirroredBatches, 1u) << "mirrored transforms wind the other way: their own batch";
  // Each mesh goes to the device once, not once per frame.
  const size_t uploads = device->meshUploads();
  frame();
  frame();
  EXPECT_EQ(device->meshUploads(), uploads);
}

TEST_F(RendererTest, ALargeMergedMeshDrawsOnlyThePartsInView) {
  // A row of 400 boxes merged into one mesh, from 200 behind the camera to 200 ahead.
  engine::MeshBuilder b;
  const Vec3 start(0.f, 0.f, -199.5f);
  // Box k is centred at z = k - 199.5, which puts boxes 0 to 199 behind a camera at the origin and
  // 200 to 399 ahead of it.
  for (int k = 0; k < 400; ++k) b.addBox(Vec3(0.5f), Vec4(1.f), glm::translate(glm::mat4(1.f), start + Vec3(0.f, 0.f, k)));
  std::shared_ptr<const engine::Mesh> row = b.build();
  const size_t perBox = box->indices().size();
  ASSERT_EQ(row->indices().size(), 400 * perBox);
  // Culling works on the parts of a mesh, so the row has to be split into several for this test to
  // mean anything.
  ASSERT_GT(row->parts().size(), 2u);
  // The row ends near z 200, well inside a far plane at 1000, so distance cuts nothing off.
  camera(Vec3(0, 0, 0))->setFarClip(1000.f);
  mesh(row, Vec3(0.f));

  auto& f = frame();
  ASSERT_EQ(f.views.size(), 1u);
  // The bound is 60 % and not 50 % because a part is drawn whole or not at all, and one around the
  // camera brings along boxes from behind it.
  EXPECT_LT(f.views[0].triangles, row->triangleCount() * 6 / 10) << "the half behind the camera is left out";
  EXPECT_GT(renderer->stats().partsCulled, 0);
  // Every box ahead of the camera is drawn: its indices lie inside a drawn range.
  auto drawn = [this](size_t first, size_t count) {
    for (const engine::MeshBatch& m : device->lastBatches()) {
      const size_t lo = m.firstIndex, hi = lo + m.drawnIndexCount();
      // All indices of the box must lie within a single batch's range; being covered partly by two
      // would not count.
      if (first >= lo && first + count <= hi) return true;
    }
    return false;
  };
  // Starts at 201 because box 200 begins only 0.25 in front of the camera, close to the near
  // plane.
  for (int k = 201; k < 400; ++k) EXPECT_TRUE(drawn(k * perBox, perBox)) << "box " << k << " ahead of the camera";
  // Stops 50 boxes short of the camera, since a part that reaches into view may hold some of
  // those.
  for (int k = 0; k < 150; ++k) EXPECT_FALSE(drawn(k * perBox, perBox)) << "box " << k << " behind the camera";

  // A mesh shown twice is one instanced batch of the whole mesh.
  mesh(row, Vec3(0.f, 0.f, 0.f));
  auto& twice = frame();
  EXPECT_EQ(twice.views[0].triangles, 2 * row->triangleCount());
  ASSERT_EQ(device->lastBatches().size(), 1u);
  // An index count of 0 stands for the whole mesh, which is why the ranges above are read through
  // drawnIndexCount().
  EXPECT_EQ(device->lastBatches()[0].indexCount, 0u);
}

TEST_F(RendererTest, BlendedMeshesComeAfterOpaqueOnesBackToFront) {
  camera(Vec3(0, 0, -10));
  MeshRenderer* nearGlass = mesh(box, Vec3(0, 0, 2));
  MeshRenderer* farGlass = mesh(box, Vec3(0, 0, 20));
  MeshRenderer* midGlass = mesh(ball, Vec3(0, 0, 8));
  // An alpha below 1 is what moves a mesh from the opaque batches to the blended ones.
  for (auto* g : {nearGlass, farGlass, midGlass}) g->setColor(Vec4(1, 1, 1, 0.5f));
  mesh(box, Vec3(3, 0, 5));
  frame();
  const auto& batches = device->lastBatches();
  const auto& inst = device->lastInstances();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_FALSE(batches[0].blended);
  std::vector<float> z;
  for (size_t i = 1; i < batches.size(); ++i) {
    EXPECT_TRUE(batches[i].blended);
    // The fourth column of a model matrix is its translation, so this is the instance's world z.
    z.push_back(inst[batches[i].firstInstance].model[3].z);
  }
  // Depth order wins over grouping: the two glass boxes share a mesh, but the ball at z 8 lies
  // between them, so they need separate batches.
  EXPECT_EQ(z, (std::vector<float>{20.f, 8.f, 2.f}));
  EXPECT_EQ(device->lastFrame().views[0].blendedInstances, 3u);
}

TEST_F(RendererTest, DrawsCamerasByOrderWithTheirClearModesAndViewports) {
  Camera* ui = camera(Vec3(0), 5);
  ui->setClearMode(engine::CameraClear::None);
  Camera* gun = camera(Vec3(0), 1, 1u << 30);
  gun->setClearMode(engine::CameraClear::Depth);
  // This local hides the fixture's world only by name; camera() still adds nodes to the member
  // through root().
  Camera* world = camera(Vec3(0), 0, 0x807F0000u);
  world->setBackgroundColor(Vec4(0.2f, 0.3f, 0.4f, 1.f));
  Camera* inset = camera(Vec3(0), 1);
  inset->setViewport(Vec4(0.75f, 0.75f, 0.25f, 0.25f));
  Camera* off = camera(Vec3(0), -1);
  off->setEnabled(false);
  auto& f = frame();
  // Sorted by order the five cameras are off, world, gun, inset, ui; the disabled one drops out
  // and leaves four views.
  ASSERT_EQ(f.views.size(), 4u);
  EXPECT_EQ(f.views[0].view.order, 0);
  EXPECT_EQ(f.views[0].view.clear, engine::CameraClear::Color);
  EXPECT_EQ(f.views[0].view.clearColor, Vec4(0.2f, 0.3f, 0.4f, 1.f));
  EXPECT_EQ(f.views[0].view.cullingMask, 0x807F0000u);
  // Same order: the one enabled first draws first.
  EXPECT_EQ(f.views[1].view.cullingMask, 1u << 30);
  EXPECT_EQ(f.views[1].view.clear, engine::CameraClear::Depth);
  // Viewports are fractions of the target: 0.75 × 1280 = 960, 0.75 × 720 = 540 and 0.25 × 1280 =
  // 320.
  EXPECT_EQ(f.views[2].view.x, 960);
  EXPECT_EQ(f.views[2].view.y, 540);
  EXPECT_EQ(f.views[2].view.width, 320);
  EXPECT_EQ(f.views[3].view.order, 5);
  EXPECT_EQ(f.views[3].view.clear, engine::CameraClear::None);
}

TEST_F(RendererTest, ShadowMapFromTheMainLightOnlyWhenSwitchedOn) {
  Camera* cam = camera(Vec3(0, 5, -20));
  cam->setMain(true);
  Node* sun = root().createChild("sun");
  sun->setLocalEulerAngles(Vec3(50, 30, 0));
  auto* light = sun->addComponent<engine::DirectionalLight>();
  light->setColor(Vec3(1.f, 0.5f, 0.25f));
  light->setIntensity(2.f);
  mesh(box, Vec3(0, 0, 0));
  mesh(box, Vec3(2, 0, 10))->setCastShadows(false);
  mesh(box, Vec3(0, 0, 3000));  // far outside the shadowed region
  mesh(box, Vec3(0, 0, 10), 7);
  cam->setCullingMask(~(1u << 7));  // a hidden layer casts no shadow into the view

  auto& f = frame();
  EXPECT_TRUE(f.shadowDrawn);
  // Of the four boxes only the one at the origin casts: the others have casting switched off, lie
  // too far away, or sit on layer 7, which the camera does not draw.
  EXPECT_EQ(f.shadowInstances, 1u);
  ASSERT_EQ(f.lighting.directionalCount, 1);
  // An index into the directional lights; -1 means that none has a shadow map.
  EXPECT_EQ(f.lighting.shadowLight, 0);
  // Intensity is already multiplied in: 2 × (1, 0.5, 0.25).
  EXPECT_EQ(f.lighting.directionalColor[0], Vec3(2.f, 1.f, 0.5f));
  EXPECT_LT(glm::length(f.lighting.directionalDirection[0] - sun->forward()), 1e-5f);
  EXPECT_GT(f.lighting.shadowNormalOffset, 0.f);
  // The caster at the origin lands inside the light's clip box.
  const Vec4 c = f.shadow.viewProjection * Vec4(0, 0, 0, 1);
  // The light's projection is a box, which leaves w at 1, so the coordinates compare with the clip
  // limits without a division.
  EXPECT_LT(std::abs(c.x), 1.f);
  EXPECT_LT(std::abs(c.y), 1.f);
  EXPECT_LT(std::abs(c.z), 1.f);

  // Three switches are tried one at a time: the global setting, the light's own flag and the
  // activity of its node. Only the last also removes the light from the lighting.
  engine::RenderSettings::get().shadows = false;
  EXPECT_FALSE(frame().shadowDrawn);
  EXPECT_EQ(device->lastFrame().lighting.shadowLight, -1);
  engine::RenderSettings::get().shadows = true;
  light->setCastShadows(false);
  EXPECT_FALSE(frame().shadowDrawn) << "only a light that casts shadows gets a map";
  light->setCastShadows(true);
  sun->setActive(false);
  auto& dark = frame();
  EXPECT_FALSE(dark.shadowDrawn);
  EXPECT_EQ(dark.lighting.directionalCount, 0) << "a switched-off light does not light";
}

// The shadow pass draws a mesh's casting part: a facade's sills cost it nothing, and a mesh
// all of whose faces cast nothing is no caster at all. The view still draws every face.
TEST_F(RendererTest, TheShadowPassDrawsOnlyTheFacesThatCast) {
  camera(Vec3(0, 5, -20))->setMain(true);
  root().createChild("sun")->addComponent<engine::DirectionalLight>()->setIntensity(1.f);
  engine::MeshBuilder b;
  b.addBox(Vec3(4.f, 6.f, 4.f), Vec4(1.f));
  // Applies to what is added from here on, so the block already in the builder keeps casting while
  // the five sills do not.
  b.setCastsShadows(false);
  // The sills are 0.15 deep and centred just outside the block's front face at z -2, so they stick
  // out of it at heights -2 to 2.
  for (int k = 0; k < 5; ++k) b.addBox(Vec3(1.f, 0.1f, 0.15f), Vec4(1.f), engine::MeshBuilder::placement(Vec3(0, k - 2.f, -2.05f)));
  auto facade = b.build();
  b.clear();
  b.addBox(Vec3(2.f, 0.02f, 2.f), Vec4(1.f));
  auto paint = b.build();
  mesh(facade, Vec3(0, 3, 10));
  mesh(paint, Vec3(3, 0, 5));

  auto& f = frame();
  ASSERT_TRUE(f.shadowDrawn);
  EXPECT_EQ(f.shadowInstances, 1u) << "the flat paint casts nothing";
  EXPECT_EQ(f.shadowTriangles, 12u) << "the block alone, without its sills";
  ASSERT_EQ(f.views.size(), 1u);
  // The facade is a block and five sills, six boxes of 12 triangles, and the paint is one more
  // box: 72 + 12 = 84.
  EXPECT_EQ(f.views[0].triangles, 6u * 12u + 12u) << "the view draws the sills and the paint";
}

TEST_F(RendererTest, ACasterBesideTheViewCastsOnlyWhenItsShadowFallsIntoIt) {
  camera(Vec3(0, 5, -20))->setMain(true);
  Node* sun = root().createChild("sun");
  auto* light = sun->addComponent<engine::DirectionalLight>();
  light->setIntensity(1.f);
  engine::MeshBuilder b;
  b.addBox(Vec3(200.f, 1.f, 200.f), Vec4(1.f));
  mesh(b.build(), Vec3(0, -1, 40));  // the ground, in view
  mesh(box, Vec3(0, 0, 10));         // in view
  mesh(box, Vec3(45, 0, 10));        // right of the view
  // The ground and the box ahead count as casters in every case, which makes 2; the side box at x
  // 45 is the third when its shadow can reach the view.
  struct Case {
    Vec3 sun;
    int casters;
    const char* what;
  } cases[] = {{Vec3(90, 0, 0), 2, "sun overhead: the box right of the view shadows only ground out of sight"},
               {Vec3(40, -90, 0), 3, "sun low in the east: its shadow reaches across into the view"},
               {Vec3(40, 90, 0), 2, "sun low in the west: its shadow falls away from the view"}};
  for (const Case& c : cases) {
    // A yaw of 90 turns the light's +Z towards +X, away from the view as seen from the side box. A
    // yaw of -90 sends it towards -X, from that box across the view.
    sun->setLocalEulerAngles(c.sun);
    ASSERT_TRUE(frame().shadowDrawn) << c.what;
    EXPECT_EQ(renderer->stats().shadowCasters, c.casters) << c.what;
  }
}

TEST_F(RendererTest, ShadowFitDoesNotCrawlWhenTheCameraMovesALittle) {
  Camera* cam = camera(Vec3(0, 5, -20));
  cam->setMain(true);
  Node* sun = root().createChild("sun");
  sun->setLocalEulerAngles(Vec3(45, 100, 0));
  sun->addComponent<engine::DirectionalLight>();
  mesh(box, Vec3(0));
  // Clip space runs from -1 to 1, so one texel is 2 divided by the map's width; for a width of
  // 2048 that would be about 0.001.
  const float texel = 2.f / static_cast<float>(engine::RenderSettings::get().shadowMapTexels());
  // Copied by value, because the next frame replaces the device's record.
  const engine::Mat4 before = frame().shadow.viewProjection;
  cam->node().setLocalPosition(Vec3(0.013f, 5.f, -20.f));
  const engine::Mat4 after = frame().shadow.viewProjection;
  // A world point moves by whole texels (or not at all) in the shadow map.
  const Vec4 a = before * Vec4(3, 1, 7, 1), b = after * Vec4(3, 1, 7, 1);
  const float dx = (b.x - a.x) / texel, dy = (b.y - a.y) / texel;
  // Any whole number of texels passes, zero included. A fractional shift would make shadow edges
  // shimmer as the camera moves.
  EXPECT_NEAR(dx, std::round(dx), 1e-2f);
  EXPECT_NEAR(dy, std::round(dy), 1e-2f);
}

// The light's box is fitted again only when something it depends on changed: a scene that
// stands still keeps last frame's fit; a moved mesh, a turned camera or light refits it.
TEST_F(RendererTest, TheShadowFitIsKeptWhileNothingMovesAndRedoneWhenSomethingDoes) {
  Camera* cam = camera(Vec3(0, 5, -20));
  cam->setMain(true);
  Node* sun = root().createChild("sun");
  sun->setLocalEulerAngles(Vec3(45, 100, 0));
  sun->addComponent<engine::DirectionalLight>();
  mesh(box, Vec3(0));
  Node* crate = &mesh(box, Vec3(3, 0, 4))->node();
  const engine::Mat4 first = frame().shadow.viewProjection;
  EXPECT_TRUE(renderer->stats().shadowFitted);
  // Exact equality is intended: a kept fit is the same matrix, not a nearly equal one.
  EXPECT_EQ(frame().shadow.viewProjection, first);
  EXPECT_FALSE(renderer->stats().shadowFitted) << "nothing moved: last frame's fit holds";
  EXPECT_TRUE(renderer->stats().shadowDrawn);
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool moves;  // whether the fitted box itself must come out different
  };
  const Change changes[] = {
      {"a mesh moved far", [&] { crate->setLocalPosition(Vec3(30, 0, 40)); }, true},
      {"the camera turned", [&] { cam->node().setLocalEulerAngles(Vec3(0, 20, 0)); }, false},
      {"the light turned", [&] { sun->setLocalEulerAngles(Vec3(60, 80, 0)); }, true},
  };
  // The changes build on each other, so each result is compared with the one before it and not
  // with the first.
  engine::Mat4 last = first;
  for (const Change& c : changes) {
    c.apply();
    const engine::Mat4 now = frame().shadow.viewProjection;
    EXPECT_TRUE(renderer->stats().shadowFitted) << c.what;
    if (c.moves) {
      EXPECT_NE(now, last) << c.what;
    }
    last = now;
    // One more frame without a change must go back to keeping the fit, which shows that a change
    // triggers a single refit.
    frame();
    EXPECT_FALSE(renderer->stats().shadowFitted) << c.what << ", then nothing";
  }
}

TEST_F(RendererTest, PassesAmbientFogAndTheBrightestPointLights) {
  camera(Vec3(0))->setMain(true);
  auto& s = engine::RenderSettings::get();
  s.ambient = Vec3(0.1f, 0.2f, 0.3f);
  s.fog = true;
  s.fogColor = Vec3(0.5f);
  s.fogStart = 10.f;
  s.fogEnd = 90.f;
  // Twelve equal lamps stand at z 5, 15 and so on up to 115, more than the renderer passes on, so
  // distance alone decides which are kept.
  for (int i = 0; i < 12; ++i) {
    Node* n = root().createChild("lamp");
    n->setLocalPosition(Vec3(0, 0, 5.f + i * 10.f));
    auto* p = n->addComponent<engine::PointLight>();
    p->setRange(8.f);
  }
  auto& f = frame();
  EXPECT_EQ(f.lighting.ambient, Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_TRUE(f.lighting.fog);
  EXPECT_EQ(f.lighting.fogStart, 10.f);
  EXPECT_EQ(f.lighting.fogEnd, 90.f);
  ASSERT_EQ(f.lighting.pointCount, engine::kMaxPointLights);
  // With N lights kept, the Nth lamp stands at 5 + (N - 1) × 10. The next one is exactly at the
  // bound of 5 + N × 10, so the strict comparison admits the first N only.
  for (int i = 0; i < f.lighting.pointCount; ++i)
    EXPECT_LT(f.lighting.pointPositionRange[i].z, 5.f + engine::kMaxPointLights * 10.f) << "the nearest lamps win";
}

TEST_F(RendererTest, OnlyMeshesInAPointLightsReachAreShadedWithPointLights) {
  camera(Vec3(0, 0, -5))->setFarClip(500.f);
  Node* lamp = root().createChild("lamp");
  lamp->setLocalPosition(Vec3(0, 0, 20));
  lamp->addComponent<engine::PointLight>()->setRange(3.f);
  // A row of boxes merged into one mesh along the view (drawn in runs of parts), a box whose
  // top touches the lamp's reach, a big box far beyond it, and two balls of which one is near.
  engine::MeshBuilder b;
  for (int k = 0; k < 300; ++k) b.addBox(Vec3(0.5f), Vec4(1.f), glm::translate(glm::mat4(1.f), Vec3(4.f, 0.f, k)));
  std::shared_ptr<const engine::Mesh> row = b.build();
  b.clear();
  b.addBox(Vec3(4.f), Vec4(1.f));
  std::shared_ptr<const engine::Mesh> big = b.build();
  mesh(row, Vec3(0.f));
  // The box's underside is at y 3, exactly the lamp's range of 3 straight above it, so touching
  // the reach has to count as being inside.
  mesh(box, Vec3(0, 3.5f, 20));
  mesh(big, Vec3(0, 0, 60));
  // This ball's centre is about 1.4 from the lamp. The other shares its batch, and the flag
  // belongs to the batch, so one near instance marks both.
  mesh(ball, Vec3(-1, 0, 21));
  mesh(ball, Vec3(-1, 0, 90));
  frame();
  const size_t perBox = box->indices().size();
  int rowLit = 0;
  for (const engine::MeshBatch& x : device->lastBatches()) {
    if (x.mesh == box.get()) {
      EXPECT_TRUE(x.pointLit) << "its underside is within the lamp's reach";
    }
    if (x.mesh == ball.get()) {
      EXPECT_TRUE(x.pointLit) << "one instance of the two is near the lamp";
    }
    if (x.mesh == big.get()) {
      EXPECT_FALSE(x.pointLit) << "the big box 40 beyond the lamp";
    }
    if (x.mesh == row.get()) {
      // Dividing by the indices per box turns a batch's index range into box numbers, and box k of
      // the row stands at z k, so box 20 is level with the lamp.
      const size_t from = x.firstIndex / perBox, to = (x.firstIndex + x.drawnIndexCount()) / perBox;
      if (from <= 20 && to >= 20) {
        EXPECT_TRUE(x.pointLit) << "the run beside the lamp";
      }
      // Runs that come nearer than this without covering box 20 are left unchecked, because how
      // the row splits into parts decides what they contain.
      if (to < 5 || from > 40) {
        EXPECT_FALSE(x.pointLit) << "boxes " << from << ".." << to << " are far from the lamp";
      }
      rowLit += x.pointLit ? 1 : 0;
    }
  }
  // Makes sure that at least one run was lit, since the conditions inside the loop would also pass
  // if no run matched them.
  EXPECT_GE(rowLit, 1);
  lamp->setActive(false);
  frame();
  for (const engine::MeshBatch& x : device->lastBatches()) EXPECT_FALSE(x.pointLit) << "no point light at all";
}

TEST_F(RendererTest, ParticlesOfAZeroScaleEffectStillDrawAtFullSize) {
  Camera* cam = camera(Vec3(0, 0, -10));
  Node* fx = root().createChild("pkFX_Blood");
  // Scale 0 hides a mesh, as the culling test shows, but a particle system on such a node must
  // still draw.
  fx->setLocalScale(Vec3(0.f));
  engine::ParticleSystem::Settings s;
  s.rate = 0.f;
  s.burstCount = 1;
  s.bursts[0] = {0.f, 5, 5};
  s.size = engine::Vec2(0.5f);
  s.speed = engine::Vec2(0.f);
  s.looping = false;
  auto* ps = fx->addComponent<engine::ParticleSystem>(s);
  // Releases the burst at time 0 without ageing or moving it.
  ps->simulate(0.f);
  ASSERT_EQ(ps->particleCount(), 5u);
  auto& f = frame();
  ASSERT_EQ(f.views.size(), 1u);
  EXPECT_EQ(f.views[0].quads, 5u);
  const auto& v = device->lastBillboards();
  ASSERT_EQ(v.size(), 20u);
  // Each quad has four vertices, 5 × 4 = 20 in all, and vertices 0 and 2 are opposite corners: 0.5
  // × √2, about 0.71.
  EXPECT_NEAR(glm::length(v[2].position - v[0].position), 0.5f * std::sqrt(2.f), 1e-4f) << "diagonal of a 0.5 quad";

  // Effects on a layer the camera does not draw, or parked, draw nothing.
  fx->setLayer(31);
  cam->setCullingMask(~(1u << 31));
  EXPECT_EQ(frame().views[0].quads, 0u);
  cam->setCullingMask(~0u);
  fx->setActive(false);
  EXPECT_EQ(frame().views[0].quads, 0u);
  EXPECT_EQ(ps->particleCount(), 0u) << "a parked effect comes back empty";
}

TEST_F(RendererTest, SpritesAndTrailsBecomeSortedQuads) {
  camera(Vec3(0, 0, -10));
  Node* bolt = root().createChild("bolt");
  bolt->setLocalPosition(Vec3(0, 0, 50));
  auto* sprite = bolt->addComponent<engine::SpriteRenderer>();
  sprite->setImage(engine::SpriteImage{42, Vec4(0.f, 0.f, 0.5f, 1.f), engine::Vec2(200.f, 100.f)});
  bolt->setLocalScale(Vec3(3.f));
  Node* bullet = root().createChild("bullet");
  auto* trail = bullet->addComponent<engine::TrailRenderer>();
  // Five points at z 0 to 8 are joined by four segments, and each segment becomes one quad.
  for (int i = 0; i < 5; ++i) {
    bullet->setLocalPosition(Vec3(0, 0, 2.f * i));
    trail->record(0.01f);
  }
  auto& f = frame();
  ASSERT_EQ(f.views.size(), 1u);
  EXPECT_EQ(f.views[0].quads, 1u + 4u);
  // Quads share a batch only while the texture stays the same.
  EXPECT_EQ(f.views[0].billboardBatches, 2u) << "sprite texture, then the trail's";
  const auto& v = device->lastBillboards();
  // Back to front: the far sprite first, sized from its pixels and the node's scale.
  EXPECT_NEAR(glm::length(v[3].position - v[0].position), 2.f * 3.f, 1e-4f);
  // The 200 by 100 pixel image measures 2 by 1 units before scaling, so the node's scale of 3
  // makes it 6 by 3. Vertices 0 and 1 span the height, 0 and 3 the width.
  EXPECT_NEAR(glm::length(v[1].position - v[0].position), 1.f * 3.f, 1e-4f);
  // Vertex 2 lies opposite vertex 0 and carries the far corner of the image's texture rectangle.
  EXPECT_EQ(v[2].uv, engine::Vec2(0.5f, 1.f));
  sprite->setVisible(false);
  EXPECT_EQ(frame().views[0].quads, 4u);
}

}  // namespace
