#include "game/refuge/RefugeSceneBuilder.h"

#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "game/core/GameLayer.h"

namespace {

using engine::MeshBuilder;
using engine::Vec3;

const int kHubLayer = static_cast<int>(EGameLayer::Refuges);

engine::Mat4 At(const Vec3& p) { return MeshBuilder::placement(p); }

void AddMesh(engine::Node& parent, const char* name, const MeshBuilder& b, float emissive) {
  engine::Node* n = parent.createChild(name);
  n->setLayer(kHubLayer);
  auto* r = n->addComponent<engine::MeshRenderer>(b.build());
  r->setEmissive(emissive);
  r->setCastShadows(false);
}

// Dot-matrix digits, 5 x 7 lamps in the amber of the board: a "1" is a bold stem with its flag
// and its foot, so the number reads at a glance from across the roof (a seven-segment "1" is
// a bar).
constexpr int kDotColumns = 5, kDotRows = 7;
constexpr float kDotPitch = 0.088f;  // centre to centre: the digits stand 0.6 high on the 0.76 plate
constexpr float kDotSize = 0.088f;   // lamps touching: strokes read solid at any distance
constexpr float kDigitPitch = kDotPitch * (kDotColumns + 1.5f);

void Digit(MeshBuilder& b, int digit, const Vec3& at) {
  static const char* const kGlyphs[10][kDotRows] = {
      {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}, {"..##.", ".###.", "..##.", "..##.", "..##.", "..##.", ".####"},
      {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}, {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
      {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}, {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
      {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}, {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
      {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}, {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
  };
  const Vec3 dot(kDotSize, kDotSize, 0.04f);
  for (int row = 0; row < kDotRows; ++row)
    for (int col = 0; col < kDotColumns; ++col) {
      if (kGlyphs[digit][row][col] != '#') continue;
      const Vec3 offset((col - (kDotColumns - 1) * 0.5f) * kDotPitch, ((kDotRows - 1) * 0.5f - row) * kDotPitch, 0.f);
      b.addBox(dot, engine::Palette::accent("amber"), At(at + offset));
    }
}

}  // namespace

void RefugeSceneBuilder::SetBoardNumber(engine::Node& board, int number) {
  if (engine::Node* old = board.find("Digits")) old->detach().reset();
  if (number < 0) number = 0;
  if (number > 999) number = 999;
  const std::string text = std::to_string(number);
  MeshBuilder b;
  const float start = -kDigitPitch * (static_cast<float>(text.size()) - 1.f) * 0.5f;
  for (size_t i = 0; i < text.size(); ++i) Digit(b, text[i] - '0', Vec3(start + kDigitPitch * static_cast<float>(i), 0.f, -0.05f));
  AddMesh(board, "Digits", b, 1.0f);
}
