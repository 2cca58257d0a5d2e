// UiVertex: one vertex of a UI mesh in the element's local space (canvas units, pivot at
// the origin, y up) with texture coordinates and a byte colour. UI meshes are lists of
// quads: every four vertices are one quad, in the order top-left, top-right, bottom-right,
// bottom-left (a triangle is a quad with two equal corners).
#pragma once
#include <cstdint>

#include "engine/app/Math.h"

namespace engine {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 fromFloat(const Vec4& c);
  Vec4 toFloat() const { return Vec4(r, g, b, a) / 255.f; }
  bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct UiVertex {
  Vec2 position{0.f};
  Vec2 uv{0.f};
  Color32 color;
};

inline Color32 Color32::fromFloat(const Vec4& c) {
  auto b = [](float v) { return static_cast<uint8_t>((v <= 0.f ? 0.f : v >= 1.f ? 1.f : v) * 255.f + 0.5f); };
  return Color32{b(c.x), b(c.y), b(c.z), b(c.w)};
}

}  // namespace engine
