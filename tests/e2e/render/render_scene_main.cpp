// render-scene: draws the render test scene offscreen and checks its pixels.
//
//   render-scene --out FILE.png [--size WxH] [--frames N] [--no-shadows] [--gles] [--check]
//
// By default the scene runs through the engine's own window and frame loop, and the PNG is
// the engine's --screenshot of the last frame. --gles draws the same scene through an
// OpenGL ES 3.0 context instead (the shaders' phone dialect). --check probes the PNG:
// shadow, fog, sky colour, particles, layer culling and the gun camera; exit status 1 when a
// probe fails.
#include <cstdio>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/e2e/common/OffscreenRun.h"
#include "tests/support/RenderTestScene.h"

namespace {
using engine::Vec3;
using engine::Vec4;
using offscreen::dist;
using offscreen::expect;
using offscreen::fmt;
using offscreen::lum;

struct Args : offscreen::Options {
  bool shadows = true;
};

// Screen positions (pixels from the bottom-left) of the probes, taken while the scene lives.
struct ScreenProbes {
  Vec3 shadowed{0.f}, lit{0.f}, nearSign{0.f}, farSign{0.f}, fire{0.f}, hidden{0.f}, gun{0.f}, sandbags{0.f};
  float fogKeep = 0.f;
  Vec4 sky{0.f}, hiddenColor{0.f}, fogColor{0.f};
};

ScreenProbes project(const rendertest::Scene& s) {
  const engine::Camera& cam = *s.mainCamera;
  ScreenProbes p;
  p.shadowed = cam.worldToScreenPoint(s.probes.shadowedGround);
  p.lit = cam.worldToScreenPoint(s.probes.litGround);
  p.nearSign = cam.worldToScreenPoint(s.probes.nearSign);
  p.farSign = cam.worldToScreenPoint(s.probes.farSign);
  p.fire = cam.worldToScreenPoint(s.probes.fire);
  p.hidden = cam.worldToScreenPoint(s.probes.hiddenBox);
  p.gun = s.gunCamera->worldToScreenPoint(s.probes.gun);
  p.sandbags = cam.worldToScreenPoint(s.probes.sandbags);
  p.fogKeep = s.probes.farSignFogKeep;
  p.sky = s.probes.skyColor;
  p.hiddenColor = s.probes.hiddenColor;
  p.fogColor = Vec4(engine::RenderSettings::get().fogColor, 1.f);
  return p;
}

int checkImage(const std::string& file, const ScreenProbes& p, bool shadows) {
  offscreen::Image img;
  if (!img.load(file)) return 1;

  const Vec3 shadowed = img.around(p.shadowed), lit = img.around(p.lit);
  if (shadows)
    expect(lum(shadowed) < 0.7f * lum(lit), "shadow under the tower", fmt(shadowed) + " vs lit " + fmt(lit));
  else
    expect(std::abs(lum(shadowed) - lum(lit)) < 0.06f * lum(lit) + 0.01f, "no shadow with shadows off",
           fmt(shadowed) + " vs lit " + fmt(lit));

  const Vec3 nearS = img.around(p.nearSign), farS = img.around(p.farSign), fog = Vec3(p.fogColor);
  const Vec3 expectedFar = glm::mix(fog, nearS, p.fogKeep);
  expect(dist(farS, fog) < 0.5f * dist(nearS, fog), "far sign fades into the fog", fmt(farS) + " near " + fmt(nearS));
  expect(dist(farS, expectedFar) < 0.09f, "fog amount at the far sign", fmt(farS) + " expected " + fmt(expectedFar));

  const Vec3 sky = img.around(Vec3(img.w * 0.5f, img.h - 4.f, 0.f));
  expect(dist(sky, Vec3(p.sky)) < 0.02f, "sky is the background colour", fmt(sky) + " vs " + fmt(Vec3(p.sky)));

  const Vec3 fire = img.around(p.fire);
  expect(fire.x > 0.6f && fire.x - fire.z > 0.25f, "fire effect spawned at scale 0", fmt(fire));

  int magenta = 0;
  for (int i = 0; i < img.w * img.h; ++i) {
    const unsigned char* q = &img.px[static_cast<size_t>(i) * 4];
    if (q[0] > 220 && q[1] < 60 && q[2] > 220) ++magenta;
  }
  expect(magenta == 0, "culled layer is not drawn", std::to_string(magenta) + " magenta pixels");

  const Vec3 gun = img.around(p.gun), bags = img.around(p.sandbags);
  // The rifle is behind the sandbags in depth; only the gun camera's depth clear puts it in front.
  expect(lum(gun) < 0.33f && dist(gun, bags) > 0.2f && bags.x - bags.z > 0.08f, "gun drawn over the sandbags",
         "gun " + fmt(gun) + " sandbags " + fmt(bags));
  return offscreen::failures() ? 1 : 0;
}

bool parse(int argc, char** argv, Args& a) {
  a.out = "render_scene.png";
  return offscreen::parseOptions(argc, argv, "render-scene", a, [&a](std::string_view s) {
    if (s != "--no-shadows") return false;
    a.shadows = false;
    return true;
  });
}

class SceneGame : public engine::GameHooks {
 public:
  explicit SceneGame(const Args& a) : _args(a) {}
  bool start(engine::Engine& e) override {
    engine::Renderer::install(e);
    rendertest::Options o;
    o.shadows = _args.shadows;
    _scene = rendertest::buildRenderTestScene(e.world().persistentRoot(), o);
    return true;
  }
  void quit(engine::Engine&) override {
    probes = project(_scene);
    engine::Renderer::uninstall();
  }
  ScreenProbes probes;

 private:
  Args _args;
  rendertest::Scene _scene;
};

// The engine's own path: window, frame loop, Render hook, --screenshot.
int runWindowed(const Args& a, ScreenProbes& probes) {
  engine::EngineOptions opt;
  opt.width = a.width;
  opt.height = a.height;
  opt.frames = a.frames;
  opt.screenshot = a.out;
  SceneGame game(a);
  int status;
  {
    engine::Engine eng(opt);
    status = eng.run(game);
  }
  probes = game.probes;
  return status;
}

// The same scene through an OpenGL ES 3.0 context.
int runGles(const Args& a, ScreenProbes& probes) {
  offscreen::GlesWindow window("render-scene", a.width, a.height);
  if (!window.ok()) return 1;
  engine::EngineOptions opt;
  opt.headless = true;  // the engine opens nothing; this program owns the window
  opt.width = a.width;
  opt.height = a.height;
  engine::Engine eng(opt);
  auto device = engine::GlRenderDevice::create();
  if (!device || !device->isEs()) {
    std::fprintf(stderr, "render-scene: the renderer did not start on OpenGL ES\n");
    return 1;
  }
  engine::Renderer renderer(std::move(device));
  rendertest::Options o;
  o.shadows = a.shadows;
  rendertest::Scene scene = rendertest::buildRenderTestScene(eng.world().persistentRoot(), o);
  for (int f = 0; f < a.frames; ++f) {
    eng.frame();
    renderer.render(a.width, a.height);
  }
  const int status = window.writePng(a.out) ? 0 : 1;
  probes = project(scene);
  window.swap();
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // probe lines show even if the process dies later
  Args a;
  if (!parse(argc, argv, a)) return 2;
  offscreen::prepareOutput(a.out);
  ScreenProbes probes;
  const int status = a.gles ? runGles(a, probes) : runWindowed(a, probes);
  return offscreen::finishRun(status, a, [&] { return checkImage(a.out, probes, a.shadows); });
}
