// ui-scene: the render test street with the UI test panel over it, drawn offscreen, with
// its button clicked by an input script; checks the UI's pixels.
//
//   ui-scene --out FILE.png [--size WxH] [--frames N] [--gles] [--check]
//
// By default it runs through the engine's own window and frame loop (the PNG is the
// engine's --screenshot of the last frame). --gles draws through an OpenGL ES 3.0 context
// (the shaders' phone dialect). --check probes the PNG: English and Chinese text drawn,
// sorting layers in order, the slider's fill, the clicked button; exit status 1 when a
// probe fails.
#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/RenderTestScene.h"
#include "tests/support/UiTestPanel.h"

namespace {
using engine::Vec2;
using engine::Vec3;

struct Args {
  std::string out = "ui_scene.png";
  int width = 960, height = 540;
  int frames = 12;
  bool gles = false;
  bool check = false;
};

struct Result {
  uitest::PanelProbes probes;
  std::string buttonLabel;
};

// Sets up a run: input (with the script), tweens, renderer, UI, in the game's order.
struct Setup {
  rendertest::Scene scene;
  uitest::Panel panel;
  void build(engine::Engine& e, bool installRenderer) {
    engine::Input::install(e);
    engine::Tweens::install(e);
    if (installRenderer) engine::Renderer::install(e);
    engine::UiSystem::install(e);
    scene = rendertest::buildRenderTestScene(e.world().persistentRoot());
    panel = uitest::buildUiTestPanel(e.world().persistentRoot());
  }
  Result result() {
    engine::UiSystem::layout();
    return Result{uitest::panelProbes(panel), panel.buttonLabel->text()};
  }
};

class SceneGame : public engine::GameHooks {
 public:
  bool start(engine::Engine& e) override {
    setup.build(e, true);
    return true;
  }
  void quit(engine::Engine&) override {
    result = setup.result();
    engine::UiSystem::shutdownGl();
    engine::Renderer::uninstall();
  }
  Setup setup;
  Result result;
};

int runWindowed(const Args& a, const std::string& script, Result& result) {
  engine::EngineOptions opt;
  opt.width = a.width;
  opt.height = a.height;
  opt.frames = a.frames;
  opt.screenshot = a.out;
  opt.inputScript = script;
  SceneGame game;
  int status;
  {
    engine::Engine eng(opt);
    status = eng.run(game);
  }
  result = game.result;
  return status;
}

int runGles(const Args& a, const std::string& script, Result& result) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "ui-scene: no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* win = SDL_CreateWindow("ui-scene", 0, 0, a.width, a.height, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!ctx) {
    std::fprintf(stderr, "ui-scene: no OpenGL ES 3.0 context: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("context: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  int status = 0;
  {
    engine::EngineOptions opt;
    opt.headless = true;  // this program owns the window; the script replays the same way
    opt.width = a.width;
    opt.height = a.height;
    opt.inputScript = script;
    engine::Engine eng(opt);
    auto device = engine::GlRenderDevice::create();
    if (!device || !device->isEs()) {
      std::fprintf(stderr, "ui-scene: the renderer did not start on OpenGL ES\n");
      status = 1;
    } else {
      engine::Renderer renderer(std::move(device));
      Setup setup;
      setup.build(eng, false);
      for (int f = 0; f < a.frames; ++f) {
        eng.frame();
        renderer.render(a.width, a.height);
        engine::UiSystem::drawGl();
      }
      std::vector<unsigned char> px(static_cast<size_t>(a.width) * a.height * 4);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, a.width, a.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      stbi_flip_vertically_on_write(1);
      if (!stbi_write_png(a.out.c_str(), a.width, a.height, 4, px.data(), a.width * 4)) status = 1;
      result = setup.result();
      engine::UiSystem::shutdownGl();
    }
  }
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return status;
}

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA, top row first
  Vec3 at(Vec2 p) const {  // p: pixels from the bottom-left
    const int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= w || y >= h) return Vec3(-1.f);
    const unsigned char* q = &px[static_cast<size_t>((y * w + x) * 4)];
    return Vec3(q[0], q[1], q[2]) / 255.f;
  }
  // Pixels inside a rect that pass a test.
  template <typename F> int count(const uitest::ScreenRect& r, F f) const {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x)
        if (f(at(Vec2(x + 0.5f, y + 0.5f)))) ++n;
    return n;
  }
};

float lum(const Vec3& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }
bool near(const Vec3& a, const engine::Vec4& b, float tol) { return glm::length(a - Vec3(b)) < tol; }
std::string fmt(const Vec3& c) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.3f %.3f %.3f)", c.x, c.y, c.z);
  return b;
}

int g_failures = 0;
void expect(bool ok, const std::string& what, const std::string& detail) {
  std::printf("%s  %-36s %s\n", ok ? "ok  " : "FAIL", what.c_str(), detail.c_str());
  if (!ok) ++g_failures;
}

int check(const std::string& file, const Result& r) {
  Png img;
  int comp = 0;
  unsigned char* data = stbi_load(file.c_str(), &img.w, &img.h, &comp, 4);
  if (!data) {
    std::printf("FAIL  cannot read %s\n", file.c_str());
    return 1;
  }
  img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
  stbi_image_free(data);
  std::printf("probing %s (%dx%d)\n", file.c_str(), img.w, img.h);
  const uitest::PanelProbes& p = r.probes;

  const int titleWhite = img.count(p.title, [](Vec3 c) { return lum(c) > 0.8f; });
  const int titleAmber = img.count(p.title, [](Vec3 c) { return c.x > 0.75f && c.y > 0.45f && c.y < 0.8f && c.z < 0.35f; });
  const int titleDark = img.count(p.title, [](Vec3 c) { return lum(c) < 0.15f; });
  expect(titleWhite > 150 && titleDark > 500, "English title is drawn",
         std::to_string(titleWhite) + " white, " + std::to_string(titleDark) + " dark pixels");
  expect(titleAmber > 30, "colour tag colours the number", std::to_string(titleAmber) + " amber pixels");
  const int chineseWhite = img.count(p.chinese, [](Vec3 c) { return lum(c) > 0.7f; });
  expect(chineseWhite > 120, "Chinese line is drawn", std::to_string(chineseWhite) + " white pixels");

  const Vec3 empty = img.at(p.panelEmpty);
  expect(lum(empty) < 0.2f, "panel is dark and translucent", fmt(empty));
  const Vec3 under = img.at(p.underPanel), outside = img.at(p.lowOutside), over = img.at(p.overPanel);
  expect(near(outside, uitest::kLowRed, 0.12f), "lower-layer square is drawn", fmt(outside));
  expect(lum(under) < 0.2f && under.x < 0.3f, "lower layer stays under the panel", fmt(under));
  expect(near(over, uitest::kHighBlue, 0.12f), "higher layer covers the panel", fmt(over));

  const Vec3 filled = img.at(p.sliderFilled), rest = img.at(p.sliderEmpty);
  expect(near(filled, uitest::kAmber, 0.12f), "slider fill up to its value", fmt(filled));
  expect(std::abs(rest.x - rest.z) < 0.08f && rest.x > 0.25f && rest.x < 0.5f, "slider track past its value", fmt(rest));

  const Vec3 face = img.at(p.buttonFace);
  expect(near(face, uitest::kClickedGreen, 0.12f) && r.buttonLabel == "DONE", "scripted tap clicked the button",
         fmt(face) + " label \"" + r.buttonLabel + "\"");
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
    } else if (s == "--gles") {
      a.gles = true;
    } else if (s == "--check") {
      a.check = true;
    } else {
      std::fprintf(stderr, "ui-scene: unknown option %s\n", s.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) return 2;
  const std::filesystem::path out(a.out);
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  std::filesystem::remove(out);
  // Tap the button on frame 3 (it turns green for the rest of the run).
  const std::string script = (out.has_parent_path() ? out.parent_path() / "tap.txt" : std::filesystem::path("tap.txt")).string();
  {
    const Vec2 b = uitest::buttonFraction(a.width, a.height);
    std::ofstream f(script);
    f << "3 tap " << b.x << " " << b.y << "\n";
  }
  Result result;
  const int status = a.gles ? runGles(a, script, result) : runWindowed(a, script, result);
  if (status != 0) return status;
  if (engine::Log::errorCount() > 0) {
    std::printf("FAIL  errors were logged\n");
    return 1;
  }
  std::printf("wrote %s\n", a.out.c_str());
  return a.check ? check(a.out, result) : 0;
}
