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

// Seven-segment digits, in the lamp amber of the board.
void Digit(MeshBuilder& b, int digit, const Vec3& at) {
  static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const float w = 0.2f, h = 0.15f, t = 0.045f;
  const Vec3 seg[7][2] = {
      {{0, 2 * h, 0}, {w, t, t}}, {{w / 2, h * 1.5f, 0}, {t, h, t}},  {{w / 2, h * 0.5f, 0}, {t, h, t}},
      {{0, 0, 0}, {w, t, t}},     {{-w / 2, h * 0.5f, 0}, {t, h, t}}, {{-w / 2, h * 1.5f, 0}, {t, h, t}},
      {{0, h, 0}, {w, t, t}},
  };
  for (int s = 0; s < 7; ++s)
    if (kSegments[digit] & (1 << s)) b.addBox(seg[s][1], engine::Palette::accent("amber"), At(at + seg[s][0] - Vec3(0, h, 0)));
}

}  // namespace

void RefugeSceneBuilder::SetBoardNumber(engine::Node& board, int number) {
  if (engine::Node* old = board.find("Digits")) old->detach().reset();
  if (number < 0) number = 0;
  if (number > 999) number = 999;
  const std::string text = std::to_string(number);
  MeshBuilder b;
  const float pitch = 0.32f;
  const float start = -pitch * (static_cast<float>(text.size()) - 1.f) * 0.5f;
  for (size_t i = 0; i < text.size(); ++i) Digit(b, text[i] - '0', Vec3(start + pitch * static_cast<float>(i), 0.f, -0.05f));
  AddMesh(board, "Digits", b, 1.0f);
}
