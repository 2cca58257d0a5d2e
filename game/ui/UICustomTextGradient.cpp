/*
 * Recolours a mesh by height: modifyMesh finds the lowest and highest vertex, and Blend turns a
 * vertex's fraction of that span into a colour.
 */
#include "game/ui/UICustomTextGradient.h"

#include <algorithm>

namespace {
uint8_t Lerp(uint8_t a, uint8_t b, float t) {
  // Truncated to a byte, as every blended channel is.
  return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}
engine::Color32 Lerp(const engine::Color32& a, const engine::Color32& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

engine::Color32 UICustomTextGradient::Blend(float t) const {
  if (center == 0.f) return bottomColor;
  // Without this return, t = 1 would divide zero by zero below.
  if (center == 1.f) return topColor;
  const engine::Color32 mid = Lerp(bottomColor, topColor, 0.5f);
  // With center 0.25, t = 0.125 lies halfway to the middle colour.
  if (t < center) return Lerp(bottomColor, mid, std::clamp(t / center, 0.f, 1.f));
  return Lerp(mid, topColor, std::clamp((t - center) / (1.f - center), 0.f, 1.f));
}

void UICustomTextGradient::modifyMesh(std::vector<engine::UiVertex>& vertices) {
  if (vertices.empty()) return;
  float lo = vertices[0].position.y, hi = lo;
  for (const auto& v : vertices) {
    lo = std::min(lo, v.position.y);
    hi = std::max(hi, v.position.y);
  }
  const float span = hi - lo;
  // A mesh of no height takes the bottom colour.
  for (auto& v : vertices) v.color = Blend(span > 0.f ? (v.position.y - lo) / span : 0.f);
}
