/*
 * Turns signed distances into blended pixels. Each fill or stroke method supplies a bounding box
 * and a distance function to fillShape, which samples the distance at pixel centres, turns it into
 * coverage and asks the Paint for the colour there; plot then mixes that colour into the bitmap
 * with the current blend mode. Shapes are blended as they are drawn, so the order of calls decides
 * what ends up on top.
 */
#include "engine/ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
// A distance of 0 (the edge through the pixel centre) gives 0.5, -0.5 or less gives full coverage
// and 0.5 or more gives none.
float cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }
}  // namespace

Vec4 Paint::at(Vec2 p) const {
  switch (kind) {
    case Kind::Solid: return c0;
    case Kind::Linear: {
      const Vec2 d = p1 - p0;
      const float len2 = glm::dot(d, d);
      // Projects p onto the axis: with p0 (0, 0), p1 (10, 0) and p.x 2.5, t is 25 / 100 = 0.25.
      // Coinciding end points would divide by zero, so they give c0 everywhere.
      const float t = len2 > 0.f ? std::clamp(glm::dot(p - p0, d) / len2, 0.f, 1.f) : 0.f;
      return c0 + (c1 - c0) * t;
    }
    case Kind::Radial: {
      const float t = radius > 0.f ? std::clamp(glm::length(p - p0) / radius, 0.f, 1.f) : 1.f;
      return c0 + (c1 - c0) * t;
    }
  }
  return c0;
}

void Painter::plot(int x, int y, float coverage, const Vec4& c) {
  if (coverage <= 0.f || x < 0 || y < 0 || x >= _target.width() || y >= _target.height()) return;
  uint8_t* px = _target.row(y) + x * 4;
  const Vec4 dst(px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f);
  Vec4 out;
  switch (_blend) {
    case Blend::Over: {
      const float sa = c.w * coverage;
      const float oa = sa + dst.w * (1.f - sa);
      // Colours are weighted by alpha and divided by the resulting alpha again, because the bitmap
      // keeps straight alpha. Half-opaque white over opaque black has sa 0.5 and oa 1, giving 0.5
      // grey. When both are fully transparent, the test avoids dividing by zero.
      const Vec3 rgb = oa > 0.f ? (Vec3(c) * sa + Vec3(dst) * dst.w * (1.f - sa)) / oa : Vec3(0.f);
      out = Vec4(rgb, oa);
      break;
    }
    case Blend::Erase: out = Vec4(Vec3(dst), dst.w * (1.f - coverage * c.w)); break;
    case Blend::Replace: out = dst + (c - dst) * coverage; break;
  }
  // Adding 0.5 rounds to the nearest byte instead of truncating; the clamp keeps paints outside
  // 0..1 from wrapping around.
  for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(std::clamp(out[i], 0.f, 1.f) * 255.f + 0.5f);
}

void Painter::fillShape(Vec2 min, Vec2 max, const std::function<float(Vec2)>& sd, const Paint& paint) {
  // The box grows by a pixel on each side, because the smoothed edge reaches half a pixel beyond
  // the shape, and is then clipped to the bitmap.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1.f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1.f)));
  const int x1 = std::min(_target.width(), static_cast<int>(std::ceil(max.x + 1.f)));
  const int y1 = std::min(_target.height(), static_cast<int>(std::ceil(max.y + 1.f)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float c = cover(sd(p));
      if (c > 0.f) plot(x, y, c, paint.at(p));
    }
  _target.touch();
}

float Painter::roundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
  const Vec2 half = (max - min) * 0.5f;
  radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
  // q is the offset from an inner rect shrunk by the radius, folded into one quadrant. For a rect
  // 0..10 with radius 2, the corner (10, 10) gives q (2, 2) and a distance of 2.83 - 2 = 0.83,
  // outside the rounding; the centre gives q (-3, -3) and -5.
  const Vec2 q = glm::abs(p - (min + max) * 0.5f) - (half - Vec2(radius));
  return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Painter::segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

float Painter::polygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
  if (pts.size() < 3) return 1e9f;
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    d = std::min(d, segmentDistance(p, a, b));
    // Casts a ray from p towards +x and flips at each edge it crosses. The first test rejects
    // horizontal edges, so a.y - b.y is not zero in the division, and it counts a vertex shared by
    // two edges consistently.
    if (((b.y > p.y) != (a.y > p.y)) && (p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)) inside = !inside;
  }
  return inside ? -d : d;
}

void Painter::fillRect(Vec2 min, Vec2 max, const Paint& paint) { fillRoundedRect(min, max, 0.f, paint); }

void Painter::fillRoundedRect(Vec2 min, Vec2 max, float radius, const Paint& paint) {
  fillShape(
      min, max, [=](Vec2 p) { return roundedRectDistance(p, min, max, radius); }, paint);
}

void Painter::strokeRoundedRect(Vec2 min, Vec2 max, float radius, float width, const Paint& paint) {
  fillShape(
      min, max,
      [=](Vec2 p) {
        const float d = roundedRectDistance(p, min, max, radius);
        // Cuts the shape shrunk by width out of the full one. With width 2, d = -1 gives -1 (in
        // the band), while d = -3 gives 1 (in the hole).
        return std::max(d, -(d + width));
      },
      paint);
}

void Painter::fillCircle(Vec2 c, float r, const Paint& paint) {
  fillShape(
      c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return glm::length(p - c) - r; }, paint);
}

void Painter::strokeCircle(Vec2 c, float r, float width, const Paint& paint) {
  const float e = r + width * 0.5f;
  fillShape(
      c - Vec2(e), c + Vec2(e), [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - width * 0.5f; }, paint);
}

void Painter::line(Vec2 a, Vec2 b, float width, const Paint& paint) {
  const float h = width * 0.5f;
  fillShape(
      glm::min(a, b) - Vec2(h), glm::max(a, b) + Vec2(h), [=](Vec2 p) { return segmentDistance(p, a, b) - h; }, paint);
}

void Painter::fillPolygon(const std::vector<Vec2>& pts, const Paint& paint) {
  if (pts.size() < 3) return;
  Vec2 lo = pts[0], hi = pts[0];
  for (const Vec2& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The points are captured by reference, which holds because fillShape finishes with the function
  // before it returns.
  fillShape(
      lo, hi, [&pts](Vec2 p) { return polygonDistance(p, pts); }, paint);
}

void Painter::fillStar(Vec2 c, float outer, float inner, int points, const Paint& paint) {
  points = std::max(3, points);
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = (i & 1) ? inner : outer;
    // Tips and notches alternate, so 5 points make 10 vertices 36 degrees apart. The cosine is
    // subtracted because y grows downwards.
    pts.emplace_back(c.x + r * std::sin(a), c.y - r * std::cos(a));
  }
  fillPolygon(pts, paint);
}

}  // namespace engine
