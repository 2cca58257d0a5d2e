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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/e2e/common/OffscreenRun.h"
#include "tests/support/RenderTestScene.h"
#include "tests/support/UiTestPanel.h"

namespace {
using engine::Vec2;
using engine::Vec3;

using offscreen::expect;
using offscreen::fmt;
using offscreen::lum;
using Args = offscreen::Options;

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
  offscreen::GlesWindow window("ui-scene", a.width, a.height);
  if (!window.ok()) return 1;
  engine::EngineOptions opt;
  opt.headless = true;  // this program owns the window; the script replays the same way
  opt.width = a.width;
  opt.height = a.height;
  opt.inputScript = script;
  engine::Engine eng(opt);
  auto device = engine::GlRenderDevice::create();
  if (!device || !device->isEs()) {
    std::fprintf(stderr, "ui-scene: the renderer did not start on OpenGL ES\n");
    return 1;
  }
  engine::Renderer renderer(std::move(device));
  Setup setup;
  setup.build(eng, false);
  for (int f = 0; f < a.frames; ++f) {
    eng.frame();
    renderer.render(a.width, a.height);
    engine::UiSystem::drawGl();
  }
  const int status = window.writePng(a.out) ? 0 : 1;
  result = setup.result();
  engine::UiSystem::shutdownGl();
  return status;
}

bool near(const Vec3& a, const engine::Vec4& b, float tol) { return glm::length(a - Vec3(b)) < tol; }

// Pixels inside a screen rect that pass a test.
template <typename F> int count(const offscreen::Image& img, const uitest::ScreenRect& r, F f) { return img.count(r.min, r.max, f); }

int check(const std::string& file, const Result& r) {
  offscreen::Image img;
  if (!img.load(file)) return 1;
  const uitest::PanelProbes& p = r.probes;

  const int titleWhite = count(img, p.title, [](Vec3 c) { return lum(c) > 0.8f; });
  const int titleAmber = count(img, p.title, [](Vec3 c) { return c.x > 0.75f && c.y > 0.45f && c.y < 0.8f && c.z < 0.35f; });
  const int titleDark = count(img, p.title, [](Vec3 c) { return lum(c) < 0.15f; });
  expect(titleWhite > 150 && titleDark > 500, "English title is drawn",
         std::to_string(titleWhite) + " white, " + std::to_string(titleDark) + " dark pixels");
  expect(titleAmber > 30, "colour tag colours the number", std::to_string(titleAmber) + " amber pixels");
  const int chineseWhite = count(img, p.chinese, [](Vec3 c) { return lum(c) > 0.7f; });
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
  return offscreen::failures() ? 1 : 0;
}

bool parse(int argc, char** argv, Args& a) {
  a.out = "ui_scene.png";
  a.frames = 12;
  return offscreen::parseOptions(argc, argv, "ui-scene", a);
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) return 2;
  offscreen::prepareOutput(a.out);
  const std::filesystem::path out(a.out);
  // Tap the button on frame 3 (it turns green for the rest of the run), then take the mouse
  // off it (resting over it, it would be drawn lit).
  const std::string script = (out.has_parent_path() ? out.parent_path() / "tap.txt" : std::filesystem::path("tap.txt")).string();
  {
    const Vec2 b = uitest::buttonFraction(a.width, a.height);
    std::ofstream f(script);
    f << "3 tap " << b.x << " " << b.y << "\n5 move 0.02 0.02\n";
  }
  Result result;
  const int status = a.gles ? runGles(a, script, result) : runWindowed(a, script, result);
  return offscreen::finishRun(status, a, [&] { return check(a.out, result); });
}
