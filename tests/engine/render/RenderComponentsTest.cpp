/*
 * Creates render components from JSON through the component registry and checks that parameters
 * arrive, that bad ones throw a message naming their origin, and that a whole template shares
 * meshes and sets the global environment. The fixture registers the component types, then hands
 * out typed pointers to components it keeps alive itself. Render settings, the sprite resolver and
 * the palette are global state, so tests put them back to defaults to keep results independent of
 * their order.
 */
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using json = nlohmann::json;

class RenderComponentsTest : public ::testing::Test {
 protected:
  // Runs before every test in the fixture, so registering the types has to tolerate being
  // repeated.
  void SetUp() override {
    engine::registerRenderComponents();
    engine::RenderSettings::get() = engine::RenderSettings{};
  }
  // Setting an empty resolver matters as much as the settings: the sprite test begins by expecting
  // that no atlas can be found.
  void TearDown() override {
    engine::RenderSettings::get() = engine::RenderSettings{};
    engine::SpriteRenderer::setResolver({});
  }
  // Goes through the same registry call that the error test uses, then casts to the requested
  // type. The checks are EXPECT because gtest's ASSERT needs a function returning void; after a
  // mismatch the result is null.
  template <typename T> T* make(const char* type, const char* params) {
    engine::TemplateContext ctx(node, "Prefabs/Fx/test");
    auto c = engine::ComponentRegistry::create(type, json::parse(params), node, ctx);
    EXPECT_TRUE(c) << type;
    auto* t = dynamic_cast<T*>(c.get());
    EXPECT_TRUE(t) << type;
    // Moving the unique_ptr does not move the component, so t stays valid while the vector grows.
    keep.push_back(std::move(c));
    return t;
  }
  engine::Node node{"obj"};
  // Declared after the node so that the components are destroyed before the node they were created
  // for.
  std::vector<std::unique_ptr<engine::Component>> keep;
};

TEST_F(RenderComponentsTest, EveryTypeReadsItsParameters) {
  auto* cam = make<engine::Camera>("Camera", R"({"fieldOfView": 66, "near": 0.1, "far": 500, "cullingMask": [16, 17, 22],
      "clear": "depth", "background": "#336699", "order": 2, "viewport": [0, 0, 0.5, 1], "main": true, "enabled": false})");
  EXPECT_EQ(cam->fieldOfView(), 66.f);
  EXPECT_EQ(cam->nearClip(), 0.1f);
  EXPECT_EQ(cam->farClip(), 500.f);
  EXPECT_EQ(cam->cullingMask(), (1u << 16) | (1u << 17) | (1u << 22));
  EXPECT_EQ(cam->clearMode(), engine::CameraClear::Depth);
  // z is the blue channel, the last pair of digits: 0x99 / 255 = 0.6.
  EXPECT_NEAR(cam->backgroundColor().z, 0x99 / 255.f, 1e-5f);
  EXPECT_EQ(cam->order(), 2);
  EXPECT_EQ(cam->viewport(), Vec4(0, 0, 0.5f, 1));
  EXPECT_TRUE(cam->isMain());
  EXPECT_FALSE(cam->enabled());
  // A list holds layer numbers that become bits, while a plain number is the mask itself. This one
  // exceeds the signed 32-bit range, so it has to be read as unsigned to keep the top bit.
  EXPECT_EQ(make<engine::Camera>("Camera", R"({"cullingMask": 2155806720})")->cullingMask(), 0x807F0000u);

  auto* sun = make<engine::DirectionalLight>("DirectionalLight", R"({"color": [1, 0.5, 0.25], "intensity": 1.4, "shadows": false})");
  EXPECT_EQ(sun->color(), Vec3(1, 0.5f, 0.25f));
  EXPECT_EQ(sun->intensity(), 1.4f);
  EXPECT_FALSE(sun->castShadows());
  auto* lamp = make<engine::PointLight>("PointLight", R"({"color": "lampLight", "intensity": 2, "range": 12})");
  EXPECT_EQ(lamp->range(), 12.f);
  EXPECT_EQ(lamp->intensity(), 2.f);

  auto* mr = make<engine::MeshRenderer>("MeshRenderer", R"({"mesh": [{"shape": "box", "size": [1, 2, 1]}], "color": [1, 1, 1, 0.5],
      "emissive": 0.3, "unlit": true, "castShadows": false, "receiveShadows": false, "visible": false})");
  ASSERT_TRUE(mr->mesh());
  // One box is six faces of two triangles.
  EXPECT_EQ(mr->mesh()->triangleCount(), 12u);
  EXPECT_EQ(mr->color().w, 0.5f);
  EXPECT_EQ(mr->emissive(), 0.3f);
  EXPECT_TRUE(mr->unlit());
  EXPECT_FALSE(mr->castShadows());
  EXPECT_FALSE(mr->receiveShadows());
  EXPECT_FALSE(mr->visible());

  // Ranges come in two forms: a pair gives minimum and maximum, as in the first burst's count, and
  // a single number fills both ends, so speed 4 reads back as Vec2(4).
  auto* ps = make<engine::ParticleSystem>("ParticleSystem", R"({"duration": 0.5, "looping": false, "playOnEnable": false,
      "rate": 0, "bursts": [{"time": 0, "count": [8, 12]}, {"time": 0.2, "count": 3}], "lifetime": [0.3, 0.6], "speed": 4,
      "size": [0.1, 0.2], "color": "blood", "colorOverLife": [[0, "#ffffffff"], [1, "#ffffff00"]], "sizeOverLife": [[0, 1], [1, 2]],
      "gravity": 1.5, "shape": "hemisphere", "radius": 0.2, "space": "local", "maxParticles": 40, "blend": "additive",
      "texture": "circle", "stretch": 0.05})");
  const auto& s = ps->settings();
  EXPECT_EQ(s.duration, 0.5f);
  EXPECT_FALSE(s.looping);
  EXPECT_FALSE(s.playOnEnable);
  ASSERT_EQ(s.burstCount, 2);
  EXPECT_EQ(s.bursts[0].minCount, 8);
  EXPECT_EQ(s.bursts[0].maxCount, 12);
  EXPECT_EQ(s.bursts[1].time, 0.2f);
  EXPECT_EQ(s.lifetime, Vec2(0.3f, 0.6f));
  EXPECT_EQ(s.speed, Vec2(4.f));
  EXPECT_EQ(s.colorKeyCount, 2);
  // The eighth and seventh hex digits are alpha, so "#ffffff00" fades to fully transparent white.
  EXPECT_EQ(s.colorOverLife[1].color.w, 0.f);
  EXPECT_EQ(s.sizeOverLife[1].value, 2.f);
  EXPECT_EQ(s.gravity, 1.5f);
  EXPECT_EQ(s.shape, engine::ParticleSystem::Shape::Hemisphere);
  EXPECT_FALSE(s.worldSpace);
  EXPECT_EQ(s.maxParticles, 40);
  EXPECT_EQ(s.blend, engine::BlendMode::Additive);
  EXPECT_EQ(s.texture, engine::BuiltinTexture::Circle);
  EXPECT_EQ(s.stretch, 0.05f);

  auto* tr = make<engine::TrailRenderer>("TrailRenderer", R"({"time": 0.1, "widthStart": 0.05, "emitting": false, "blend": "alpha"})");
  EXPECT_EQ(tr->time, 0.1f);
  EXPECT_EQ(tr->widthStart, 0.05f);
  EXPECT_FALSE(tr->emitting());
  EXPECT_EQ(tr->blend, engine::BlendMode::Alpha);
}

TEST_F(RenderComponentsTest, SpritesResolveAtlasNamesWhenTheAtlasExists) {
  auto* sp = make<engine::SpriteRenderer>("SpriteRenderer", R"({"atlas": "Lightning", "sprite": "bolt2", "pixelsPerUnit": 50,
      "flipX": true, "billboard": true})");
  // A missing atlas is reported as false, not as an error, and the same component resolves once a
  // resolver is set.
  EXPECT_FALSE(sp->resolve()) << "no atlas yet";
  engine::SpriteRenderer::setResolver([](const std::string& atlas, const std::string& name, engine::SpriteImage& out) {
    if (atlas != "Lightning" || name != "bolt2") return false;
    out = engine::SpriteImage{7, Vec4(0.5f, 0.f, 1.f, 0.5f), Vec2(64.f, 256.f)};
    return true;
  });
  EXPECT_TRUE(sp->resolve());
  EXPECT_EQ(sp->image().texture, 7u);
  // Pixels divided by pixelsPerUnit: 64 / 50 by 256 / 50, or 1.28 by 5.12 units.
  EXPECT_EQ(sp->quadSize(), Vec2(64.f / 50.f, 256.f / 50.f));
  EXPECT_TRUE(sp->flipX);
  EXPECT_TRUE(sp->billboard);
}

TEST_F(RenderComponentsTest, BadParametersNameTheTemplateNodeAndKey) {
  // The entries cover several kinds of mistake: unknown names, a near plane at 0, layer 40 where
  // the mask has 32 bits, a string for a number, a burst that is no object, and fog that ends
  // before it starts.
  const std::pair<const char*, const char*> bad[] = {
      {"Camera", R"({"clear": "skybox"})"},
      {"Camera", R"({"near": 0})"},
      {"Camera", R"({"cullingMask": [40]})"},
      {"Camera", R"({"fieldOfView": "wide"})"},
      {"DirectionalLight", R"({"color": "#zzzzzz"})"},
      {"MeshRenderer", R"({"mesh": [{"shape": "torus"}]})"},
      {"ParticleSystem", R"({"shape": "donut"})"},
      {"ParticleSystem", R"({"bursts": [3]})"},
      {"ParticleSystem", R"({"texture": "fire.png"})"},
      {"ParticleSystem", R"({"maxParticles": 0})"},
      {"TrailRenderer", R"({"blend": "multiply"})"},
      {"RenderEnvironment", R"({"fog": {"start": 50, "end": 10}})"},
  };
  for (auto& [type, params] : bad) {
    engine::TemplateContext ctx(node, "Prefabs/Fx/pkFX_Test");
    // Only std::runtime_error is accepted. The JSON library's own exceptions derive from
    // std::exception instead, so a wrong value type has to be turned into an error that carries
    // the template path and component type.
    try {
      engine::ComponentRegistry::create(type, json::parse(params), node, ctx);
      ADD_FAILURE() << type << " accepted " << params;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Prefabs/Fx/pkFX_Test"), std::string::npos) << what;
      EXPECT_NE(what.find(type), std::string::npos) << what;
    }
  }
}

TEST_F(RenderComponentsTest, TemplatesCarryRenderComponentsAndTheEnvironment) {
  const json tree = json::parse(R"({
    "name": "Stage",
    "components": [{"type": "RenderEnvironment", "ambient": "#404850", "fog": {"color": "#8090a0", "start": 20, "end": 120},
                    "shadows": false, "palette": {"wall": "#aa8866"}}],
    "children": [
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight", "intensity": 1.2}]},
      {"name": "House", "layer": 19, "components": [{"type": "MeshRenderer", "mesh": [{"shape": "box", "color": "wall"}]}]},
      {"name": "House2", "layer": 19, "components": [{"type": "MeshRenderer", "mesh": [{"shape": "box", "color": "wall"}]}]}
    ]})");
  engine::Template t(tree, "Scenes/Test");
  engine::World world;
  auto root = t.instantiate();
  engine::Node* stage = world.persistentRoot().addChild(std::move(root));
  const auto& s = engine::RenderSettings::get();
  EXPECT_FALSE(s.shadows);
  // The template has no separate fog switch; giving the fog object turns it on.
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogStart, 20.f);
  EXPECT_NEAR(s.ambient.x, 0x40 / 255.f, 1e-5f);
  auto* a = stage->find("House")->getComponent<engine::MeshRenderer>();
  auto* b = stage->find("House2")->getComponent<engine::MeshRenderer>();
  // Compares pointers, not contents: instancing can group the two houses only if they hold the
  // very same mesh.
  EXPECT_EQ(a->mesh(), b->mesh()) << "one mesh for identical descriptions";
  // "wall" is defined by the root's RenderEnvironment, so that palette must be in force by the
  // time the children's boxes are built. x is red, hence 0xaa.
  EXPECT_NEAR(engine::Mesh::unpackColor(a->mesh()->vertices()[0].color).x, 0xaa / 255.f, 1e-5f) << "the template's palette";
  // A pitch of 50 degrees tips the forward axis down to y = -sin 50°, about -0.77; the yaw of 30
  // does not change its height.
  EXPECT_NEAR(stage->find("Sun")->getComponent<engine::DirectionalLight>()->direction().y, -std::sin(glm::radians(50.f)), 1e-5f);
  // The fixture's TearDown leaves the palette alone, so the template's colours are dropped here.
  engine::Palette::setCurrent(engine::Palette());
}

}  // namespace
