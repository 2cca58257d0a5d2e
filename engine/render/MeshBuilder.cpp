/*
 * Collects flat-shaded triangles in one growing vertex and index list, which build() copies into a
 * Mesh. Solids pass their faces with an outward direction to the oriented helpers, which choose
 * the winding before the transform; addTriangle() and addQuad() then apply the transform, correct
 * the winding for mirrors and take the normal from the result. Two facts are tracked on the way:
 * whether some face was added outside a closed solid, and which index runs cast no shadow. Both
 * hold until clear(), and the runs are index positions, so indices may only be appended.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
constexpr float kTau = 6.28318530718f;

Vec3 xfPoint(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.f)); }
// A negative determinant means an odd number of flipped axes, such as scale (-1, 1, 1). Such a
// transform reverses the winding of a face, while scale (-1, -1, 1) is a rotation and does not.
bool isMirror(const Mat4& m) { return glm::determinant(glm::mat3(m)) < 0.f; }

// Shoelace sum, positive for a counter-clockwise outline: the unit square gives 1, and -1 in
// reverse order.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0.f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a * 0.5f;
}
// Twice the signed area of o, a, b; positive when b lies to the left of the line from o to a.
float cross2(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool insideTri(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return cross2(a, b, p) >= 0.f && cross2(b, c, p) >= 0.f && cross2(c, a, p) >= 0.f;
}
}  // namespace

// Marks that a solid is being built for as long as the object lives, so its faces do not set
// _open. A counter rather than a flag lets solids nest, and the destructor restores it on early
// returns too.
struct MeshBuilder::Closed {
  explicit Closed(MeshBuilder& b) : builder(b) { ++builder._inPrimitive; }
  ~Closed() { --builder._inPrimitive; }
  Closed(const Closed&) = delete;
  Closed& operator=(const Closed&) = delete;
  MeshBuilder& builder;
};

// Scale is applied first, then rotation, then the move, so the scale acts along the shape's own
// axes.
Mat4 MeshBuilder::placement(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  return glm::translate(Mat4(1.f), position) * glm::mat4_cast(eulerToQuat(eulerDegrees)) * glm::scale(Mat4(1.f), scale);
}

void MeshBuilder::clear() {
  _vertices.clear();
  _indices.clear();
  _shadowless.clear();
  _open = false;
  // Casting stays off across a clear, and then the list must end with an open run:
  // setCastsShadows(true) closes the last entry and build() reads it as still running.
  if (!_castsShadows) _shadowless.emplace_back(0u, 0u);
}

// Runs are half-open index ranges. One box (36 indices), casting off, a second box, casting on
// gives the run [36, 72). Repeating the current state does nothing, which keeps the runs from
// nesting.
void MeshBuilder::setCastsShadows(bool on) {
  if (on == _castsShadows) return;
  _castsShadows = on;
  const uint32_t at = static_cast<uint32_t>(_indices.size());
  if (!on)
    _shadowless.emplace_back(at, at);
  else
    _shadowless.back().second = at;
}

std::shared_ptr<const Mesh> MeshBuilder::build() const {
  const uint32_t total = static_cast<uint32_t>(_indices.size());
  // The runs that cast nothing, the open one closed at the end.
  auto runEnd = [&](size_t i) { return !_castsShadows && i + 1 == _shadowless.size() ? total : _shadowless[i].second; };
  size_t shadowless = 0;
  for (size_t i = 0; i < _shadowless.size(); ++i) shadowless += runEnd(i) - _shadowless[i].first;
  // Without a separate caster the mesh casts its own shadow. This also covers runs in which
  // nothing was added.
  if (shadowless == 0) return std::make_shared<const Mesh>(_vertices, _indices, nullptr, !_open);
  // The caster: every other triangle, with only the vertices they use.
  std::vector<MeshVertex> vertices;
  // Maps an old vertex number to its number in the caster; UINT32_MAX means not copied yet, so a
  // shared vertex is copied once.
  std::vector<uint32_t> indices, remap(_vertices.size(), UINT32_MAX);
  indices.reserve(total - shadowless);
  auto keep = [&](uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) {
      uint32_t& v = remap[_indices[i]];
      if (v == UINT32_MAX) {
        v = static_cast<uint32_t>(vertices.size());
        vertices.push_back(_vertices[_indices[i]]);
      }
      indices.push_back(v);
    }
  };
  // Walks the gaps between the runs. For the run [36, 72) of 72 indices it keeps 0 to 36, jumps to
  // 72 and finds nothing left.
  uint32_t at = 0;
  for (size_t i = 0; i < _shadowless.size(); ++i) {
    keep(at, _shadowless[i].first);
    at = runEnd(i);
  }
  keep(at, total);
  // Whole primitives are left out, so what remains of closed solids is closed too.
  auto caster = std::make_shared<const Mesh>(std::move(vertices), std::move(indices), nullptr, !_open);
  // The builder's own arrays are copied, not moved, so it can go on adding and build again.
  return std::make_shared<const Mesh>(_vertices, _indices, std::move(caster), !_open);
}

void MeshBuilder::addTriangle(const Vec3& a0, const Vec3& b0, const Vec3& c0, const Vec4& color, const Mat4& xf) {
  if (_inPrimitive == 0) _open = true;
  Vec3 a = xfPoint(xf, a0), b = xfPoint(xf, b0), c = xfPoint(xf, c0);
  // Done before the normal is taken, so winding and normal agree. As the normal comes from the
  // transformed corners, uneven scale needs no normal matrix.
  if (isMirror(xf)) std::swap(b, c);
  const Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // The length is twice the triangle's area. A face without area has no normal and would divide by
  // zero.
  if (len < 1e-12f) return;
  const Vec3 nn = n / len;
  const uint32_t col = Mesh::packColor(color);
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  _vertices.push_back({a, nn, col});
  _vertices.push_back({b, nn, col});
  _vertices.push_back({c, nn, col});
  _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::addQuad(const Vec3& a0, const Vec3& b0, const Vec3& c0, const Vec3& d0, const Vec4& color, const Mat4& xf) {
  if (_inPrimitive == 0) _open = true;
  Vec3 p[4] = {xfPoint(xf, a0), xfPoint(xf, b0), xfPoint(xf, c0), xfPoint(xf, d0)};
  // Exchanging the second and fourth corners reverses the order round the quad and keeps the first
  // corner, from which both triangles start.
  if (isMirror(xf)) std::swap(p[1], p[3]);
  const Vec3 n1 = glm::cross(p[1] - p[0], p[2] - p[0]);
  const Vec3 n2 = glm::cross(p[2] - p[0], p[3] - p[0]);
  // The larger half decides the normal, so a quad with two corners in one place still gets a
  // usable one.
  const Vec3 n = glm::dot(n1, n1) >= glm::dot(n2, n2) ? n1 : n2;
  const float len = glm::length(n);
  if (len < 1e-12f) return;
  const Vec3 nn = n / len;
  const uint32_t col = Mesh::packColor(color);
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  for (auto& v : p) _vertices.push_back({v, nn, col});
  _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::triOriented(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, const Vec4& color, const Mat4& xf) {
  // Both vectors are in the shape's own space; a mirroring transform is dealt with later in
  // addTriangle().
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.f) std::swap(b, c);
  addTriangle(a, b, c, color, xf);
}

void MeshBuilder::quadOriented(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward, const Vec4& color, const Mat4& xf) {
  Vec3 n = glm::cross(b - a, c - a);
  // The first three corners may lie on a line or coincide; the other half of the quad then tells
  // the direction.
  if (glm::dot(n, n) < 1e-20f) n = glm::cross(c - a, d - a);
  if (glm::dot(n, outward) < 0.f) std::swap(b, d);
  addQuad(a, b, c, d, color, xf);
}

void MeshBuilder::polygonOriented(const std::vector<Vec3>& pts, const Vec3& outward, const Vec4& color, const Mat4& xf) {
  if (pts.size() < 3) return;
  // Fan around the first corner; one face, one normal.
  std::vector<Vec3> p;
  p.reserve(pts.size());
  for (auto& v : pts) p.push_back(xfPoint(xf, v));
  Vec3 n(0.f);
  // The sum is twice the polygon's area vector, so it does not hang on a single corner triple that
  // may be flat.
  for (size_t i = 1; i + 1 < p.size(); ++i) n += glm::cross(p[i] - p[0], p[i + 1] - p[0]);
  // Works on transformed points, so the outward direction has to follow. The inverse transpose
  // keeps it on the outer side under uneven scale and mirrors, which is why there is no mirror
  // test here. The transform must be invertible.
  const Vec3 outW = glm::mat3(glm::transpose(glm::inverse(glm::mat3(xf)))) * outward;
  if (glm::dot(n, outW) < 0.f) {
    std::reverse(p.begin() + 1, p.end());
    n = -n;
  }
  const float len = glm::length(n);
  if (len < 1e-12f) return;
  const Vec3 nn = n / len;
  const uint32_t col = Mesh::packColor(color);
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  for (auto& v : p) _vertices.push_back({v, nn, col});
  // A fan from the first corner covers convex polygons, such as the round caps of lathe().
  for (uint32_t i = 1; i + 1 < p.size(); ++i) _indices.insert(_indices.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::addBox(const Vec3& size, const Vec4& color, const Mat4& xf) {
  const Closed closed(*this);
  const Vec3 h = size * 0.5f;
  // Builds a corner from three signs. The corners of a face need only go round it in either
  // direction, since the outward argument settles the winding.
  auto P = [&](float sx, float sy, float sz) { return Vec3(sx * h.x, sy * h.y, sz * h.z); };
  quadOriented(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), kRight, color, xf);
  quadOriented(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), -kRight, color, xf);
  quadOriented(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), kUp, color, xf);
  quadOriented(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), -kUp, color, xf);
  quadOriented(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), kForward, color, xf);
  quadOriented(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), -kForward, color, xf);
}

// Turns a profile of (y, r) rings round the Y axis. Rings must run from top to bottom, because the
// outward side is derived from that order, and there must be at least one. For a cone of height 2
// and radius 1 the profile normal is (2, 1): outwards and up.
void MeshBuilder::lathe(const std::vector<Ring>& rings, int segments, bool capTop, bool capBottom, const Vec4& color, const Mat4& xf) {
  const Closed closed(*this);
  if ((!capTop && rings.front().r > 0.f) || (!capBottom && rings.back().r > 0.f)) _open = true;  // a tube's open end
  segments = std::max(segments, 3);
  auto at = [&](const Ring& r, float ang) { return Vec3(r.r * std::cos(ang), r.y, r.r * std::sin(ang)); };
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    const Ring& r0 = rings[k];
    const Ring& r1 = rings[k + 1];
    // Outward normal of this profile segment in the (radial, y) plane.
    const float nr = -(r1.y - r0.y), ny = r1.r - r0.r;
    for (int s = 0; s < segments; ++s) {
      const float a0 = kTau * s / segments, a1 = kTau * (s + 1) / segments, am = (a0 + a1) * 0.5f;
      // Taken at the middle angle of the segment, where it matches the flat face.
      const Vec3 outward = Vec3(std::cos(am) * nr, ny, std::sin(am) * nr);
      if (r0.r <= 0.f && r1.r <= 0.f) continue;
      // A ring of radius 0 is a single point, so the quad shrinks to a triangle; two such rings in
      // a row span no face.
      if (r0.r <= 0.f)
        triOriented(Vec3(0, r0.y, 0), at(r1, a0), at(r1, a1), outward, color, xf);
      else if (r1.r <= 0.f)
        triOriented(at(r0, a0), at(r0, a1), Vec3(0, r1.y, 0), outward, color, xf);
      else
        quadOriented(at(r0, a0), at(r0, a1), at(r1, a1), at(r1, a0), outward, color, xf);
    }
  }
  std::vector<Vec3> cap;
  if (capTop && rings.front().r > 0.f) {
    for (int s = 0; s < segments; ++s) cap.push_back(at(rings.front(), kTau * s / segments));
    polygonOriented(cap, kUp, color, xf);
  }
  cap.clear();
  if (capBottom && rings.back().r > 0.f) {
    for (int s = 0; s < segments; ++s) cap.push_back(at(rings.back(), kTau * s / segments));
    polygonOriented(cap, -kUp, color, xf);
  }
}

void MeshBuilder::addCylinder(float radius, float height, const Vec4& color, const Mat4& xf, int segments, float radiusTop) {
  // A negative top radius stands for a straight cylinder; 0 is kept and gives a tip.
  if (radiusTop < 0.f) radiusTop = radius;
  lathe({{height * 0.5f, radiusTop}, {-height * 0.5f, radius}}, segments, true, true, color, xf);
}

void MeshBuilder::addCone(float radius, float height, const Vec4& color, const Mat4& xf, int segments) {
  // No cap at the tip: its radius is 0, so lathe() does not count it as an opening.
  lathe({{height * 0.5f, 0.f}, {-height * 0.5f, radius}}, segments, false, true, color, xf);
}

void MeshBuilder::addSphere(float radius, const Vec4& color, const Mat4& xf, int segments, int rings) {
  rings = std::max(rings, 2);
  std::vector<Ring> rs;
  for (int k = 0; k <= rings; ++k) {
    const float t = kTau * 0.5f * k / rings;  // 0 at the top pole, pi at the bottom
    // The poles are set to exactly 0, because lathe() recognises a point by r <= 0 and an uncapped
    // end with r > 0 as open. The rounded sine of pi must not decide that.
    rs.push_back({radius * std::cos(t), k == 0 || k == rings ? 0.f : radius * std::sin(t)});
  }
  lathe(rs, segments, false, false, color, xf);
}

void MeshBuilder::addCapsule(float radius, float height, const Vec4& color, const Mat4& xf, int segments, int rings) {
  rings = std::max(rings, 1);
  // height includes both round ends: height 2 with radius 0.5 leaves 0.5 on each side of the
  // middle. When the height is below twice the radius this is 0 and the shape is a sphere of the
  // full radius.
  const float half = std::max(height * 0.5f - radius, 0.f);
  std::vector<Ring> rs;
  for (int k = 0; k <= rings; ++k) {  // top cap, pole to equator
    const float t = kTau * 0.25f * k / rings;
    rs.push_back({half + radius * std::cos(t), k == 0 ? 0.f : radius * std::sin(t)});
  }
  for (int k = 0; k <= rings; ++k) {  // bottom cap, equator to pole
    const float t = kTau * 0.25f * k / rings;
    rs.push_back({-half - radius * std::sin(t), k == rings ? 0.f : radius * std::cos(t)});
  }
  lathe(rs, segments, false, false, color, xf);
}

void MeshBuilder::addWedge(const Vec3& size, const Vec4& color, const Mat4& xf) {
  const Closed closed(*this);
  const Vec3 h = size * 0.5f;
  const Vec3 a(-h.x, -h.y, -h.z), b(h.x, -h.y, -h.z), c(h.x, -h.y, h.z), d(-h.x, -h.y, h.z);  // bottom
  const Vec3 e(-h.x, h.y, h.z), f(h.x, h.y, h.z);                                             // back top edge
  quadOriented(a, b, c, d, -kUp, color, xf);
  quadOriented(d, c, f, e, kForward, color, xf);
  // The slope rises along (0, size.y, size.z); this vector is at right angles to it and points up
  // and away from the high edge.
  quadOriented(a, b, f, e, Vec3(0.f, size.z, -size.y), color, xf);
  triOriented(a, d, e, -kRight, color, xf);
  triOriented(b, c, f, kRight, color, xf);
}

// Returns indices into the caller's polygon, three per triangle and counter-clockwise whichever
// way the outline runs. A simple outline without flat corners gives n - 2 triangles, so an L of 6
// corners gives 4. The result is empty for fewer than 3 corners or no area.
std::vector<uint32_t> MeshBuilder::triangulate(const std::vector<Vec2>& polygon) {
  std::vector<uint32_t> out;
  const size_t n = polygon.size();
  if (n < 3) return out;
  const float area = signedArea(polygon);
  if (std::abs(area) < 1e-9f) return out;
  std::vector<uint32_t> idx(n);
  // A clockwise outline is walked backwards, so the convexity tests below can assume
  // counter-clockwise order.
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(area > 0.f ? i : n - 1 - i);
  // Ear clipping: cut a convex corner whose triangle holds no other corner, until 3 remain.
  size_t guard = 0;
  // A pass removes one corner or leaves the loop, so the guard is just a further bound.
  while (idx.size() > 3 && guard++ < n * n) {
    bool cut = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
      const Vec2 &a = polygon[idx[ip]], &b = polygon[idx[i]], &c = polygon[idx[in]];
      if (cross2(a, b, c) <= 1e-12f) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < idx.size() && empty; ++j) {
        if (j == ip || j == i || j == in) continue;
        const Vec2& p = polygon[idx[j]];
        // A corner at the same place as one of the ear's own would count as inside and block the
        // cut.
        if (p == a || p == b || p == c) continue;
        if (insideTri(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {idx[ip], idx[i], idx[in]});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
      break;
    }
    if (!cut) {
      // Only flat corners are left (collinear points): drop one and go on.
      bool dropped = false;
      for (size_t i = 0; i < idx.size() && !dropped; ++i) {
        const size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
        if (std::abs(cross2(polygon[idx[ip]], polygon[idx[i]], polygon[idx[in]])) <= 1e-12f) {
          idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
        }
      }
      // What was cut up to here is still returned.
      if (!dropped) break;  // not a simple polygon
    }
  }
  if (idx.size() == 3 && cross2(polygon[idx[0]], polygon[idx[1]], polygon[idx[2]]) > 1e-12f)
    out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

bool MeshBuilder::addExtrusion(const std::vector<Vec2>& outline0, float depth, const Vec4& color, const Mat4& xf) {
  const Closed closed(*this);
  std::vector<Vec2> outline = outline0;
  // A repeated first corner would make a side without length.
  if (outline.size() >= 2 && outline.front() == outline.back()) outline.pop_back();
  // The side walls below rely on counter-clockwise order.
  if (outline.size() >= 3 && signedArea(outline) < 0.f) std::reverse(outline.begin(), outline.end());
  // Caps: the triangulation is counter-clockwise in XY. Each cap is one face.
  const std::vector<uint32_t> ccw = triangulate(outline);
  // Nothing has been added at this point, so a false result leaves the mesh data as it was.
  if (ccw.empty()) return false;
  const float hz = depth * 0.5f;
  const bool mirror = isMirror(xf);
  for (int side = 0; side < 2; ++side) {
    const float z = side == 0 ? -hz : hz;
    const Vec3 outward = side == 0 ? -kForward : kForward;
    std::vector<Vec3> pts;
    for (auto& p : outline) pts.push_back(xfPoint(xf, Vec3(p, z)));
    const uint32_t col = Mesh::packColor(color);
    const Vec3 nW = glm::normalize(glm::mat3(glm::transpose(glm::inverse(glm::mat3(xf)))) * outward);
    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    for (auto& p : pts) _vertices.push_back({p, nW, col});
    for (size_t t = 0; t < ccw.size(); t += 3) {
      uint32_t i0 = ccw[t], i1 = ccw[t + 1], i2 = ccw[t + 2];
      // Counter-clockwise in XY faces +Z by cross(b - a, c - a); flip for the -Z cap and mirrors.
      if ((side == 0) != mirror) std::swap(i1, i2);
      _indices.insert(_indices.end(), {base + i0, base + i1, base + i2});
    }
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
    // The outside of a counter-clockwise outline lies to the right of its edges: the edge (0,0) to
    // (1,0) gives (0,-1), away from the area above it.
    const Vec3 outward(q.y - p.y, -(q.x - p.x), 0.f);
    quadOriented(Vec3(p, -hz), Vec3(q, -hz), Vec3(q, hz), Vec3(p, hz), outward, color, xf);
  }
  return true;
}

void MeshBuilder::addMesh(const Mesh& mesh, const Mat4& xf, const Vec4& tint) {
  // Every copied triangle casts: a mesh whose detail casts no shadow would cast it again here.
  assert(&mesh.shadowCaster() == &mesh && "addMesh does not carry a shadow-caster split over");
  // One open source makes the whole result open. An empty mesh reports itself as not closed but
  // adds no faces, so it is left out of the test.
  if (!mesh.indices().empty() && !mesh.closed()) _open = true;
  // The source's normals are reused rather than recomputed, so they need the inverse transpose to
  // stay at right angles to their faces under uneven scale.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(xf)));
  const bool mirror = isMirror(xf);
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  for (const MeshVertex& v : mesh.vertices()) {
    Vec3 n = nm * v.normal;
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : v.normal;
    // The tint multiplies colours in the 0 to 1 range; packing clamps the product, so a tint above
    // 1 brightens up to full.
    _vertices.push_back({xfPoint(xf, v.position), n, Mesh::packColor(Mesh::unpackColor(v.color) * tint)});
  }
  const auto& ix = mesh.indices();
  for (size_t t = 0; t + 2 < ix.size(); t += 3) {
    // A mirror reverses the winding, and exchanging two indices restores it to match the normals.
    if (mirror)
      _indices.insert(_indices.end(), {base + ix[t], base + ix[t + 2], base + ix[t + 1]});
    else
      _indices.insert(_indices.end(), {base + ix[t], base + ix[t + 1], base + ix[t + 2]});
  }
}

}  // namespace engine
