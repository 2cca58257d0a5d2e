// render-scene: draws the render test scene offscreen and checks its pixels.
//
//   render-scene --out FILE.png [--size WxH] [--frames N] [--no-shadows] [--gles] [--check]
//
// By default the scene runs through the engine's own window and frame loop, and the PNG is
// the engine's --screenshot of the last frame. --gles draws the same scene through an
// OpenGL ES 3.0 context instead (the shaders' phone dialect). --check probes the PNG:
// shadow, fog, sky colour, particles, layer culling and the gun camera; exit status 1 when a
// probe fails.
#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/RenderTestScene.h"

namespace {
using engine::Vec3;
using engine::Vec4;

struct Args {
  std::string out = "render_scene.png";
  int width = 960, height = 540;
  int frames = 8;
  bool shadows = true;
  bool gles = false;
  bool check = false;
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

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA, top row first
  // Mean colour of the 5x5 pixels around a screen point (y from the bottom).
  Vec3 at(const Vec3& screen) const {
    const int cx = static_cast<int>(screen.x), cy = h - 1 - static_cast<int>(screen.y);
    Vec3 sum(0.f);
    int n = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
        sum += Vec3(p[0], p[1], p[2]) / 255.f;
        ++n;
      }
    return n ? sum / static_cast<float>(n) : Vec3(-1.f);
  }
};

float lum(const Vec3& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }
float dist(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

int g_failures = 0;
void expect(bool ok, const std::string& what, const std::string& detail) {
  std::printf("%s  %-34s %s\n", ok ? "ok  " : "FAIL", what.c_str(), detail.c_str());
  if (!ok) ++g_failures;
}
std::string fmt(const Vec3& c) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.3f %.3f %.3f)", c.x, c.y, c.z);
  return b;
}

int checkImage(const std::string& file, const ScreenProbes& p, bool shadows) {
  Image img;
  int comp = 0;
  unsigned char* data = stbi_load(file.c_str(), &img.w, &img.h, &comp, 4);
  if (!data) {
    std::printf("FAIL  cannot read %s\n", file.c_str());
    return 1;
  }
  img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
  stbi_image_free(data);
  std::printf("probing %s (%dx%d)\n", file.c_str(), img.w, img.h);

  const Vec3 shadowed = img.at(p.shadowed), lit = img.at(p.lit);
  if (shadows)
    expect(lum(shadowed) < 0.7f * lum(lit), "shadow under the tower", fmt(shadowed) + " vs lit " + fmt(lit));
  else
    expect(std::abs(lum(shadowed) - lum(lit)) < 0.06f * lum(lit) + 0.01f, "no shadow with shadows off", fmt(shadowed) + " vs lit " + fmt(lit));

  const Vec3 nearS = img.at(p.nearSign), farS = img.at(p.farSign), fog = Vec3(p.fogColor);
  const Vec3 expectedFar = glm::mix(fog, nearS, p.fogKeep);
  expect(dist(farS, fog) < 0.5f * dist(nearS, fog), "far sign fades into the fog", fmt(farS) + " near " + fmt(nearS));
  expect(dist(farS, expectedFar) < 0.09f, "fog amount at the far sign", fmt(farS) + " expected " + fmt(expectedFar));

  const Vec3 sky = img.at(Vec3(img.w * 0.5f, img.h - 4.f, 0.f));
  expect(dist(sky, Vec3(p.sky)) < 0.02f, "sky is the background colour", fmt(sky) + " vs " + fmt(Vec3(p.sky)));

  const Vec3 fire = img.at(p.fire);
  expect(fire.x > 0.6f && fire.x - fire.z > 0.25f, "fire effect spawned at scale 0", fmt(fire));

  int magenta = 0;
  for (int i = 0; i < img.w * img.h; ++i) {
    const unsigned char* q = &img.px[static_cast<size_t>(i) * 4];
    if (q[0] > 220 && q[1] < 60 && q[2] > 220) ++magenta;
  }
  expect(magenta == 0, "culled layer is not drawn", std::to_string(magenta) + " magenta pixels");

  const Vec3 gun = img.at(p.gun), bags = img.at(p.sandbags);
  // The rifle is behind the sandbags in depth; only the gun camera's depth clear puts it in front.
  expect(lum(gun) < 0.33f && dist(gun, bags) > 0.2f && bags.x - bags.z > 0.08f, "gun drawn over the sandbags",
         "gun " + fmt(gun) + " sandbags " + fmt(bags));
  return g_failures ? 1 : 0;
}

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string s = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (s == "--out") {
      const char* v = next();
      if (!v) return false;
      a.out = v;
    } else if (s == "--size") {
      const char* v = next();
      if (!v || std::sscanf(v, "%dx%d", &a.width, &a.height) != 2) return false;
    } else if (s == "--frames") {
      const char* v = next();
      if (!v) return false;
      a.frames = std::atoi(v);
    } else if (s == "--no-shadows") {
      a.shadows = false;
    } else if (s == "--gles") {
      a.gles = true;
    } else if (s == "--check") {
      a.check = true;
    } else {
      std::fprintf(stderr, "render-scene: unknown option %s\n", s.c_str());
      return false;
    }
  }
  return true;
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
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "render-scene: no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_Window* win = SDL_CreateWindow("render-scene", 0, 0, a.width, a.height, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!ctx) {
    std::fprintf(stderr, "render-scene: no OpenGL ES 3.0 context: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("context: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  int status = 0;
  {
    engine::EngineOptions opt;
    opt.headless = true;  // the engine opens nothing; this program owns the window
    opt.width = a.width;
    opt.height = a.height;
    engine::Engine eng(opt);
    auto device = engine::GlRenderDevice::create();
    if (!device || !device->isEs()) {
      std::fprintf(stderr, "render-scene: the renderer did not start on OpenGL ES\n");
      status = 1;
    } else {
      engine::Renderer renderer(std::move(device));
      rendertest::Options o;
      o.shadows = a.shadows;
      rendertest::Scene scene = rendertest::buildRenderTestScene(eng.world().persistentRoot(), o);
      for (int f = 0; f < a.frames; ++f) {
        eng.frame();
        renderer.render(a.width, a.height);
      }
      std::vector<unsigned char> px(static_cast<size_t>(a.width) * a.height * 4);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, a.width, a.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      stbi_flip_vertically_on_write(1);
      if (!stbi_write_png(a.out.c_str(), a.width, a.height, 4, px.data(), a.width * 4)) status = 1;
      probes = project(scene);
      SDL_GL_SwapWindow(win);
    }
    SDL_GL_MakeCurrent(win, ctx);
  }
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // probe lines show even if the process dies later
  Args a;
  if (!parse(argc, argv, a)) return 2;
  const std::filesystem::path out(a.out);
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  std::filesystem::remove(out);
  ScreenProbes probes;
  const int status = a.gles ? runGles(a, probes) : runWindowed(a, probes);
  if (status != 0) return status;
  if (engine::Log::errorCount() > 0) {
    std::printf("FAIL  errors were logged\n");
    return 1;
  }
  std::printf("wrote %s\n", a.out.c_str());
  return a.check ? checkImage(a.out, probes, a.shadows) : 0;
}
