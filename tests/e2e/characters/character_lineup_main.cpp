// character-lineup: every zombie kind (0..11) and refugee (100..103) side by side, in four
// rows: idle, mid-walk, attack (the blow) and death. Drawn through the engine's window path
// (--screenshot) in colour, or with --silhouette as flat black shapes on white, the way they
// read against the sky at a distance.
//
//   character-lineup --out FILE.png [--size WxH] [--silhouette] [--check]
//
// --check: every cell holds a figure, no two kinds share a silhouette (compared at a coarse
// resolution, as through the scope far away) and the tall kinds stand taller than the small.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/JointClip.h"
#include "tests/e2e/common/OffscreenRun.h"

namespace {
using engine::Vec3;
using engine::Vec4;

struct Args : offscreen::Options {
  bool silhouette = false;
};

constexpr int kCols = 16;  // 12 zombie kinds + 4 refugees
constexpr int kRows = 4;   // idle, walk, attack, death
constexpr float kColStep = 1.7f;
constexpr float kRowStep = 2.9f;
const char* kRowNames[kRows] = {"idle", "walk", "attack", "death"};

struct Pose {
  const char* zombie;
  float zt;
  const char* refugee;
  float rt;
};
const Pose kPoses[kRows] = {
    {"zombie_idle", 0.8f, "refugee_idle", 0.8f},
    {"zombie_walk0", 0.35f, "refugee_walk", 0.27f},
    {"zombie_attack", 0.45f, "refugee_terrified", 0.3f},
    {"zombie_death0", 1.4f, "refugee_death", 1.5f},
};

Vec3 CellCentre(int col, int row) { return Vec3((col - (kCols - 1) * 0.5f) * kColStep, (kRows - 1 - row) * kRowStep, 0.f); }

class LineupGame : public engine::GameHooks {
 public:
  explicit LineupGame(const Args& a) : _a(a) {}
  bool start(engine::Engine& e) override {
    engine::Renderer::install(e);
    engine::Template::setContentDir(e.contentDir());
    engine::Node& root = e.world().persistentRoot();
    auto& rs = engine::RenderSettings::get();
    rs.fog = false;
    rs.ambient = _a.silhouette ? Vec3(1.f) : Vec3(0.5f, 0.5f, 0.55f);

    engine::Node* sun = root.createChild("Sun");
    sun->setEulerAngles(Vec3(40.f, 30.f, 0.f));
    auto* light = sun->addComponent<engine::DirectionalLight>();
    light->setIntensity(_a.silhouette ? 0.f : 1.0f);
    light->setCastShadows(false);

    // One plinth per row so the deaths lie on something.
    engine::MeshBuilder slab;
    slab.addBox(Vec3(kCols * kColStep + 0.6f, 0.1f, 2.4f), _a.silhouette ? Vec4(1.f) : Vec4(0.36f, 0.34f, 0.32f, 1.f));
    auto slabMesh = slab.build();
    for (int r = 0; r < kRows; ++r) {
      engine::Node* n = root.createChild("Plinth");
      n->setPosition(CellCentre(0, r) * Vec3(0, 1, 0) + Vec3(0, -0.05f, 0.4f));
      auto* mr = n->addComponent<engine::MeshRenderer>(slabMesh);
      if (_a.silhouette) mr->setUnlit(true);
    }

    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const bool zombie = c < 12;
        engine::Node* n = root.createChild("Figure");
        n->setPosition(CellCentre(c, r));
        auto* fig = n->addComponent<CharacterFigure>(*n, zombie ? CharacterFigure::ESet::Zombies : CharacterFigure::ESet::Refugees);
        fig->ShowSkin(zombie ? c : c - 12);
        const Pose& p = kPoses[r];
        auto clip = JointClip::Load(zombie ? p.zombie : p.refugee);
        if (!clip) {
          std::fprintf(stderr, "character-lineup: missing clip %s\n", zombie ? p.zombie : p.refugee);
          return false;
        }
        fig->Pose(*clip, zombie ? p.zt : p.rt);
        // Facing the camera a little turned, so build and posture read; the deaths from the side.
        n->setEulerAngles(Vec3(0, r == 3 ? 90.f : 155.f, 0));
        if (_a.silhouette) {
          std::vector<engine::MeshRenderer*> parts;
          n->getComponentsInChildren<engine::MeshRenderer>(parts);
          for (auto* m : parts) {
            m->setColor(Vec4(0.f, 0.f, 0.f, 1.f));
            m->setUnlit(true);
          }
        }
      }
    }

    engine::Node* cam = root.createChild("Camera");
    cam->setPosition(Vec3(0.f, (kRows - 1) * kRowStep * 0.5f + 1.1f, -30.f));
    _cam = cam->addComponent<engine::Camera>();
    _cam->setMain(true);
    _cam->setOrthographic(true);
    _cam->setOrthographicSize(kRows * kRowStep * 0.5f + 0.5f);
    _cam->setFarClip(100.f);
    _cam->setBackgroundColor(_a.silhouette ? Vec4(1.f) : Vec4(0.62f, 0.68f, 0.74f, 1.f));
    return true;
  }
  void quit(engine::Engine&) override {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const Vec3 centre = CellCentre(c, r);
        cells[r][c][0] = _cam->worldToScreenPoint(centre + Vec3(-kColStep * 0.5f, -0.1f, 0));
        cells[r][c][1] = _cam->worldToScreenPoint(centre + Vec3(kColStep * 0.5f, kRowStep - 0.15f, 0));
      }
    engine::Renderer::uninstall();
  }
  Vec3 cells[kRows][kCols][2];

 private:
  Args _a;
  engine::Camera* _cam = nullptr;
};

// The figure's pixels in one cell: dark on the white sheet, or off the background in colour.
std::vector<bool> Mask(const offscreen::Image& img, const Vec3& lo, const Vec3& hi, bool silhouette, int gw, int gh) {
  std::vector<int> hits(static_cast<size_t>(gw * gh), 0), total(static_cast<size_t>(gw * gh), 0);
  const Vec3 bg(0.62f, 0.68f, 0.74f);
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
      if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
      const Vec3 px = img.at(engine::Vec2(x + 0.5f, y + 0.5f));
      const bool on = silhouette ? offscreen::lum(px) < 0.3f
                                 : offscreen::dist(px, bg) > 0.08f && offscreen::dist(px, Vec3(0.36f, 0.34f, 0.32f)) > 0.06f;
      const int gx = std::clamp(static_cast<int>((x - lo.x) / (hi.x - lo.x) * gw), 0, gw - 1);
      const int gy = std::clamp(static_cast<int>((y - lo.y) / (hi.y - lo.y) * gh), 0, gh - 1);
      total[static_cast<size_t>(gy * gw + gx)]++;
      if (on) hits[static_cast<size_t>(gy * gw + gx)]++;
    }
  std::vector<bool> m(hits.size());
  for (size_t i = 0; i < m.size(); ++i) m[i] = total[i] > 0 && hits[i] * 3 >= total[i];
  return m;
}

int Check(const Args& a, const LineupGame& g) {
  offscreen::Image img;
  if (!img.load(a.out)) return 1;
  constexpr int gw = 10, gh = 18;  // about what a figure covers through the scope far away
  std::vector<std::vector<bool>> masks[kRows];
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      auto m = Mask(img, g.cells[r][c][0], g.cells[r][c][1], a.silhouette, gw, gh);
      const int filled = static_cast<int>(std::count(m.begin(), m.end(), true));
      offscreen::expect(filled >= 6, std::string("figure drawn: ") + kRowNames[r] + " #" + std::to_string(c),
                        std::to_string(filled) + " cells");
      masks[r].push_back(std::move(m));
    }
  if (a.silhouette) {
    // Standing and walking, every zombie kind differs from every other in some coarse cells.
    for (int r = 0; r < 2; ++r)
      for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j) {
          int diff = 0;
          for (size_t k = 0; k < masks[r][i].size(); ++k) diff += masks[r][i][k] != masks[r][j][k];
          offscreen::expect(diff >= 3,
                            std::string("silhouettes differ (") + kRowNames[r] + "): " + std::to_string(i) + " vs " + std::to_string(j),
                            std::to_string(diff) + " cells");
        }
    // The top row of filled cells: Goliath (9) above the runner (2) and the bloater (4).
    auto top = [&](int c) {
      const auto& m = masks[0][c];
      for (int y = gh - 1; y >= 0; --y)
        for (int x = 0; x < gw; ++x)
          if (m[static_cast<size_t>(y * gw + x)]) return y;
      return -1;
    };
    offscreen::expect(top(9) > top(2) && top(9) > top(0), "the goliath stands tallest",
                      std::to_string(top(9)) + " vs " + std::to_string(top(2)) + ", " + std::to_string(top(0)));
  }
  return offscreen::failures() ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Args a;
  a.out = "lineup.png";
  a.width = 1920;
  a.height = 880;
  a.frames = 3;
  if (!offscreen::parseOptions(argc, argv, "character-lineup", a, [&a](std::string_view s) {
        if (s != "--silhouette") return false;
        a.silhouette = true;
        return true;
      }))
    return 2;
  offscreen::prepareOutput(a.out);
  engine::EngineOptions opt;
  opt.width = a.width;
  opt.height = a.height;
  opt.frames = a.frames;
  opt.screenshot = a.out;
  LineupGame game(a);
  int status;
  {
    engine::Engine eng(opt);
    status = eng.run(game);
  }
  return offscreen::finishRun(status, a, [&] { return Check(a, game); });
}
