// scene-shots: the contact sheet of the battle scenes. Builds one scene from its layout, puts
// a camera at the scene's firing position ("Player" anchor, its starting view), applies the
// scene's own mood and writes the frame as a PNG.
//
//   scene-shots --scene=TAG --out FILE.png [--size WxH] [--frames N] [--check]
//   scene-shots --compare A.png B.png ...
//
// --check probes the PNG: the sky is the scene's background colour, the scene fills the view
// (not a void, not a flat colour), it is lit (no black frame) and it has detail (many colours).
// --compare tells the scenes apart as a player would at a glance: for every pair of pictures,
// the colours of a coarse 4 x 3 grid of the frame must differ clearly.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/nav/NavModule.h"
#include "engine/persist/DataFolder.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "game/stage/GameEnvironment.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/SceneLoader.h"
#include "game/stage/StageComponentTypes.h"
#include "tests/e2e/common/OffscreenRun.h"

namespace {
using engine::Vec3;
using offscreen::expect;
using offscreen::fmt;
using offscreen::lum;

struct Args : offscreen::Options {
  std::string scene;
};

struct Seen {
  Vec3 sky{0.f};
  bool built = false;
};

class ShotGame : public engine::GameHooks {
 public:
  explicit ShotGame(const Args& a) : _args(a) {}
  bool start(engine::Engine& e) override {
    engine::Renderer::install(e);
    engine::PhysicsModule::install(e);
    engine::NavModule::install(e);
    RegisterStageComponentTypes();
    auto root = SceneLoader::Build(_args.scene);
    if (!root) return false;
    const auto& layout = SceneLoader::Current();
    const SceneAnchor* player = layout->FindAnchor("Player");
    if (!player) {
      std::fprintf(stderr, "scene-shots: %s has no Player anchor\n", _args.scene.c_str());
      return false;
    }
    engine::Node* scene = e.world().persistentRoot().addChild(std::move(root));
    engine::Node* camNode = e.world().persistentRoot().createChild("ShotCamera");
    camNode->setPosition(player->position);
    camNode->setEulerAngles(player->rotation);
    auto* cam = camNode->addComponent<engine::Camera>();
    cam->setMain(true);
    cam->setFieldOfView(60.f);
    cam->setFarClip(1000.f);
    // The scene's own mood, as a stage with an empty environment record gets it.
    scene->visit([&](engine::Node& n) {
      if (auto* env = n.getComponent<GameEnvironment>()) {
        env->curCamera = cam;
        env->SetGameEnvironment(layout->Environment());
      }
    });
    seen.sky = Vec3(layout->Environment().SceneCameraInfo.Color);
    seen.built = true;
    return true;
  }
  void quit(engine::Engine&) override { engine::Renderer::uninstall(); }
  Seen seen;

 private:
  Args _args;
};

int check(const std::string& file, const Seen& s) {
  offscreen::Image img;
  if (!img.load(file)) return 1;
  // The sky strip (clouds drift across it) is mostly the background colour.
  int skyPixels = 0;
  const int strip = img.h / 20;
  for (int y = img.h - strip; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (offscreen::dist(img.at(engine::Vec2(x + 0.5f, y + 0.5f)), s.sky) < 0.05f) ++skyPixels;
  expect(skyPixels * 4 > strip * img.w, "the sky is the scene's background",
         std::to_string(skyPixels * 100 / (strip * img.w)) + "% of the top strip, " + fmt(s.sky));
  int scenePixels = 0, lit = 0;
  std::set<int> colours;
  for (int i = 0; i < img.w * img.h; ++i) {
    const unsigned char* q = &img.px[static_cast<size_t>(i) * 4];
    const Vec3 c(q[0] / 255.f, q[1] / 255.f, q[2] / 255.f);
    if (offscreen::dist(c, s.sky) > 0.05f) ++scenePixels;
    if (lum(c) > 0.08f) ++lit;
    colours.insert((q[0] >> 3) << 10 | (q[1] >> 3) << 5 | (q[2] >> 3));
  }
  const int total = img.w * img.h;
  expect(scenePixels * 5 > total * 2, "the town fills the view", std::to_string(scenePixels * 100 / total) + "% of the frame");
  expect(lit > total / 2, "the scene is lit", std::to_string(lit * 100 / total) + "% of pixels above black");
  expect(colours.size() > 150, "the scene has detail", std::to_string(colours.size()) + " colours");
  return offscreen::failures() ? 1 : 0;
}
}  // namespace

// Mean colours of a 4 x 3 grid over the frame.
std::vector<Vec3> Grid(const offscreen::Image& img) {
  std::vector<Vec3> cells(12, Vec3(0.f));
  std::vector<int> counts(12, 0);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const int c = (y * 3 / img.h) * 4 + x * 4 / img.w;
      cells[c] += img.at(engine::Vec2(x + 0.5f, y + 0.5f));
      ++counts[c];
    }
  for (int c = 0; c < 12; ++c) cells[c] /= static_cast<float>(counts[c]);
  return cells;
}

int Compare(const std::vector<std::string>& files) {
  std::vector<std::vector<Vec3>> grids;
  for (const std::string& f : files) {
    offscreen::Image img;
    if (!img.load(f)) return 1;
    grids.push_back(Grid(img));
  }
  for (size_t a = 0; a < files.size(); ++a)
    for (size_t b = a + 1; b < files.size(); ++b) {
      float d = 0.f;
      for (int c = 0; c < 12; ++c) d += offscreen::dist(grids[a][c], grids[b][c]);
      d /= 12.f;
      const std::string pair = std::filesystem::path(files[a]).stem().string() + " / " + std::filesystem::path(files[b]).stem().string();
      expect(d > 0.08f, "told apart: " + pair, "mean cell difference " + std::to_string(d));
    }
  return offscreen::failures() ? 1 : 0;
}

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 2 && std::string_view(argv[1]) == "--compare") return Compare(std::vector<std::string>(argv + 2, argv + argc));
  Args a;
  a.width = 1280;
  a.height = 720;
  a.frames = 4;
  a.out = "scene.png";
  const bool ok = offscreen::parseOptions(argc, argv, "scene-shots", a, [&a](std::string_view s) {
    if (s.rfind("--scene=", 0) != 0) return false;
    a.scene = std::string(s.substr(8));
    return true;
  });
  if (!ok || a.scene.empty()) {
    std::fprintf(stderr, "usage: scene-shots --scene=TAG --out FILE.png [--size WxH] [--frames N] [--check]\n");
    return 2;
  }
  offscreen::prepareOutput(a.out);
  // The navigation cache goes beside the picture, not into the working folder.
  engine::DataFolder::init(std::filesystem::path(a.out).parent_path().string() + "/data");
  engine::EngineOptions opt;
  opt.width = a.width;
  opt.height = a.height;
  opt.frames = a.frames;
  opt.screenshot = a.out;
  ShotGame game(a);
  int status;
  {
    engine::Engine eng(opt);
    status = eng.run(game);
  }
  const Seen seen = game.seen;
  return offscreen::finishRun(status, a, [&] { return check(a.out, seen); });
}
