/*
 * Each function works out four world-space corners per quad and writes them through take4() of the
 * caller's QuadSink, so successive calls append to the same buffer. Nothing is kept between calls:
 * the camera axes come from BillboardView and are used as unit vectors, and the sort arrays for
 * particles belong to the caller and are overwritten. Corners follow the outline of the quad,
 * which lets a renderer split it into triangles 0, 1, 2 and 0, 2, 3.
 */
#include "engine/render/BillboardBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// uv holds (u0, v0, u1, v1): a gets (u0, v0), b (u0, v1), c (u1, v1) and d (u1, v0), so the
// corners must be passed in outline order.
inline void quad(QuadSink& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, uint32_t color,
                 const Vec4& uv = Vec4(0.f, 0.f, 1.f, 1.f)) {
  // The pointer holds only until the next take4(), which may resize the storage, so all four
  // vertices are filled at once.
  BillboardVertex* v = out.take4();
  v[0] = {a, Vec2(uv.x, uv.y), color};
  v[1] = {b, Vec2(uv.x, uv.w), color};
  v[2] = {c, Vec2(uv.z, uv.w), color};
  v[3] = {d, Vec2(uv.z, uv.y), color};
}
}  // namespace

// The drawing order is settled first as a list of indices, then each particle is expanded in that
// order. The result is counted from the sink because particles of size 0 or less add no quad.
size_t BillboardBuilder::particles(const ParticleSystem& ps, const BillboardView& view, QuadSink& out, std::vector<float>& depth,
                                   std::vector<uint32_t>& order) {
  const auto& parts = ps.particles();
  const size_t n = parts.size();
  if (n == 0) return 0;
  const size_t before = out.quads();
  const auto& s = ps.settings();
  const bool local = !s.worldSpace;
  // Local particles are stored relative to the emitter: rotated first, then moved by its position.
  // No scale is applied.
  const Vec3 origin = local ? ps.emitterPosition() : Vec3(0.f);
  const Quat rot = local ? ps.emitterRotation() : Quat(1.f, 0.f, 0.f, 0.f);
  order.resize(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  // Alpha blending depends on the drawing order, while additive sums come out the same in any
  // order.
  if (s.blend == BlendMode::Alpha && n > 1) {
    depth.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const Vec3 p = local ? origin + rot * parts[i].position : parts[i].position;
      // Depth is measured along the view axis, not as the distance to the camera.
      depth[i] = glm::dot(p - view.position, view.forward);
    }
    std::sort(order.begin(), order.end(), [&depth](uint32_t a, uint32_t b) { return depth[a] > depth[b]; });
  }
  for (size_t k = 0; k < n; ++k) {
    const ParticleSystem::Particle& p = parts[order[k]];
    const Vec3 pos = local ? origin + rot * p.position : p.position;
    const float size = ps.sizeOf(p);
    if (size <= 0.f) continue;
    const uint32_t color = Mesh::packColor(ps.colorOf(p));
    const float h = size * 0.5f;
    if (s.stretch > 0.f) {
      const Vec3 vel = local ? rot * p.velocity : p.velocity;
      // Taking out the part of the velocity along the view axis leaves the direction of travel as
      // seen on the screen.
      Vec3 along = vel - view.forward * glm::dot(vel, view.forward);
      const float len2 = glm::dot(along, along);
      // A particle flying almost straight at or away from the camera has no such direction and
      // falls through to the plain quad below.
      if (len2 > 1e-8f) {
        along /= std::sqrt(len2);
        const Vec3 side = glm::normalize(glm::cross(along, view.forward)) * h;
        // The full speed counts here: size 0.2, speed 10 and stretch 0.05 give a length of 0.7,
        // from 0.1 ahead of the particle to 0.6 behind it.
        const float length = size + glm::length(vel) * s.stretch;
        const Vec3 head = pos + along * h, tail = head - along * length;
        quad(out, tail - side, head - side, head + side, tail + side, color);
        continue;
      }
    }
    Vec3 r = view.right * h, u = view.up * h;
    // The angle is in radians. Both half axes turn by it together, so the quad stays square.
    if (p.rotation != 0.f) {
      const float c = std::cos(p.rotation), sn = std::sin(p.rotation);
      r = (view.right * c + view.up * sn) * h;
      u = (view.up * c - view.right * sn) * h;
    }
    quad(out, pos - r - u, pos - r + u, pos + r + u, pos + r - u, color);
  }
  return out.quads() - before;
}

// Builds a cross-section a, b at every point and joins it to the one before, so n points give n -
// 1 quads.
size_t BillboardBuilder::trail(const TrailRenderer& t, const BillboardView& view, QuadSink& out) {
  const int stored = t.pointCount();
  Vec3 headPos;
  const bool hasHead = t.head(headPos);
  if (!hasHead) return 0;
  // Points oldest first, then the live head (skipped when it sits on the newest point).
  const bool extraHead =
      t.emitting() && (stored == 0 || glm::dot(headPos - t.point(stored - 1).position, headPos - t.point(stored - 1).position) > 1e-10f);
  const int total = stored + (extraHead ? 1 : 0);
  if (total < 2) return 0;
  auto posAt = [&](int i) { return i < stored ? t.point(i).position : headPos; };
  // Age as a share of the trail's lifetime: with time 2 and clock 10, a point laid at 9 gives 0.5.
  // The live head is 0, and a lifetime of 0 or less gives 0 instead of dividing by it.
  auto ageAt = [&](int i) {
    const float age = i < stored ? t.clock() - t.point(i).time : 0.f;
    return t.time > 0.f ? std::clamp(age / t.time, 0.f, 1.f) : 0.f;
  };
  Vec3 prevA(0.f), prevB(0.f);
  float prevU = 0.f;
  uint32_t prevColor = 0;
  size_t quads = 0;
  for (int i = 0; i < total; ++i) {
    const Vec3 p = posAt(i);
    // The direction runs from the previous point to the next; at either end the point itself
    // stands in for the missing neighbour.
    const Vec3 tangent = posAt(std::min(i + 1, total - 1)) - posAt(std::max(i - 1, 0));
    // At right angles to both the path and the line to the camera, so the ribbon shows its flat
    // side. The product vanishes where the path points at the camera or the points coincide, and
    // view.right is used instead.
    Vec3 side = glm::cross(tangent, view.position - p);
    const float len = glm::length(side);
    side = len > 1e-9f ? side / len : view.right;
    const float u = ageAt(i);
    const float w = (t.widthStart + (t.widthEnd - t.widthStart) * u) * 0.5f;
    const uint32_t color = Mesh::packColor(glm::mix(t.colorStart, t.colorEnd, u));
    const Vec3 a = p - side * w, b = p + side * w;
    if (i > 0) {
      // Each end of the segment takes the width and colour of its own point.
      BillboardVertex* v = out.take4();
      v[0] = {prevA, Vec2(prevU, 0.f), prevColor};
      v[1] = {prevB, Vec2(prevU, 1.f), prevColor};
      v[2] = {b, Vec2(u, 1.f), color};
      v[3] = {a, Vec2(u, 0.f), color};
      ++quads;
    }
    prevA = a;
    prevB = b;
    prevU = u;
    prevColor = color;
  }
  return quads;
}

size_t BillboardBuilder::sprite(const SpriteRenderer& s, const BillboardView& view, QuadSink& out) {
  const Vec2 size = s.quadSize();
  if (size.x <= 0.f || size.y <= 0.f) return 0;
  // The pivot is a fraction of the size: pivot (0.5, 0) with size (2, 1) gives x from -1 to 1 and
  // y from 0 to 1.
  const float x0 = -s.pivot.x * size.x, x1 = (1.f - s.pivot.x) * size.x;
  const float y0 = -s.pivot.y * size.y, y1 = (1.f - s.pivot.y) * size.y;
  Vec4 uv = s.image().uv;
  // Swapping the texture edges mirrors the picture while the corners stay in place.
  if (s.flipX) std::swap(uv.x, uv.z);
  if (s.flipY) std::swap(uv.y, uv.w);
  const uint32_t color = Mesh::packColor(s.color);
  Vec3 c[4];
  const Vec2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  // A billboard takes the node's position and scale but the camera's axes; otherwise the world
  // matrix also brings in the node's rotation.
  if (s.billboard) {
    const Vec3 o = s.node().position();
    const Vec3 sc = s.node().lossyScale();
    for (int i = 0; i < 4; ++i) c[i] = o + view.right * (local[i].x * sc.x) + view.up * (local[i].y * sc.y);
  } else {
    const Mat4& m = s.node().worldMatrix();
    for (int i = 0; i < 4; ++i) c[i] = Vec3(m * Vec4(local[i], 0.f, 1.f));
  }
  quad(out, c[0], c[1], c[2], c[3], color, uv);
  return 1;
}

}  // namespace engine
