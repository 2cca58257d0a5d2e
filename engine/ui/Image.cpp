/*
 * Turns a sprite, or plain white when there is none, into vertices for a simple, sliced or filled
 * image. The setters only store values and mark the mesh dirty; buildMesh does the work at the
 * next rebuild, passing filled images on to buildFilled. A sprite set by name is looked up lazily
 * and again whenever the atlas generation changes, which also makes the mesh stale. Vertices go
 * out in fours, one quad each.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Bitmap.h"
#include "engine/ui/SpriteAtlases.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

void quad(std::vector<UiVertex>& out, Vec2 min, Vec2 max, Vec4 uv, Color32 c) {
  // uv: u0, v0 at the top-left; v grows downwards on the page while y grows upwards here.
  out.push_back({Vec2(min.x, max.y), Vec2(uv.x, uv.y), c});
  out.push_back({Vec2(max.x, max.y), Vec2(uv.z, uv.y), c});
  out.push_back({Vec2(max.x, min.y), Vec2(uv.z, uv.w), c});
  out.push_back({Vec2(min.x, min.y), Vec2(uv.x, uv.w), c});
}

// Texture coordinates of a point of the rect.
Vec2 uvAt(const Rect& r, const Vec4& uv, Vec2 p) {
  // The tiny floor avoids dividing by zero on a rect with no width or height. The v coordinate
  // runs from uv.w at the bottom to uv.y at the top.
  const Vec2 f = (p - r.min) / glm::max(r.size, Vec2(1e-6f));
  return Vec2(uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y);
}

}  // namespace

void Image::setSprite(const std::string& atlas, const std::string& sprite) {
  _atlas = atlas;
  _spriteName = sprite;
  _byName = true;
  _spriteGeneration = 0;
  setDirty();
}

void Image::setSprite(const Sprite* sprite) {
  _byName = false;
  _atlas.clear();
  _spriteName.clear();
  _sprite = sprite;
  setDirty();
}

// The result is cached, a failed lookup included, until the generation moves on. A sprite given by
// pointer skips the lookup.
const Sprite* Image::sprite() const {
  if (_byName && _spriteGeneration != SpriteAtlases::generation()) {
    _sprite = SpriteAtlases::findSprite(_atlas, _spriteName);
    _spriteGeneration = SpriteAtlases::generation();
  }
  return _sprite;
}

void Image::setType(Type t) {
  _type = t;
  setDirty();
}
void Image::setFillMethod(FillMethod m) {
  _fillMethod = m;
  setDirty();
}
void Image::setFillOrigin(int o) {
  _fillOrigin = o;
  setDirty();
}
void Image::setFillClockwise(bool cw) {
  _fillClockwise = cw;
  setDirty();
}
void Image::setFillAmount(float f) {
  f = std::clamp(f, 0.f, 1.f);
  if (f == _fillAmount) return;
  _fillAmount = f;
  setDirty();
}
void Image::setPreserveAspect(bool on) {
  _preserveAspect = on;
  setDirty();
}

void Image::setNativeSize() {
  if (const Sprite* s = sprite()) rect().setSize(s->size());
}

Vec2 Image::preferredSize() {
  const Sprite* s = sprite();
  return s ? s->size() : Vec2(0.f);
}

const Bitmap* Image::texture() const {
  const Sprite* s = sprite();
  return s ? s->page : nullptr;
}

// Compares with the generation of the last build, not of the last lookup: texture() or
// preferredSize() may already have refreshed the sprite while the mesh still holds old
// coordinates.
bool Image::meshStale(float) const { return _byName && _builtGeneration != SpriteAtlases::generation(); }

void Image::buildMesh(std::vector<UiVertex>& out, const Rect& rIn, float) {
  const Sprite* s = sprite();
  _builtGeneration = SpriteAtlases::generation();
  const Color32 c = Color32::fromFloat(_color);
  const Vec4 uv = s ? s->uv : Vec4(0.f, 0.f, 1.f, 1.f);
  Rect r = rIn;
  if (_preserveAspect && s && s->width > 0 && s->height > 0 && _type != Type::Sliced) {
    const float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
    Vec2 fit = r.size;
    // Shrinks the side that is too long and centres the rest: a square sprite in a 200 x 100 rect
    // gets 100 x 100, moved right by 50.
    if (fit.x / std::max(fit.y, 1e-6f) > aspect)
      fit.x = fit.y * aspect;
    else
      fit.y = fit.x / aspect;
    r.min += (r.size - fit) * 0.5f;
    r.size = fit;
  }
  if (_type == Type::Filled) {
    buildFilled(out, r, uv, c);
    return;
  }
  if (_type == Type::Sliced && s && s->border != Vec4(0.f)) {
    // Border: left, bottom, right, top in pixels, shrunk when the rect is too small.
    Vec4 b = s->border;
    // Borders of 30 + 30 in a rect 40 wide scale by 40 / 60, so each takes 20 and the middle
    // column vanishes.
    const float sx = (b.x + b.z) > r.size.x && (b.x + b.z) > 0.f ? r.size.x / (b.x + b.z) : 1.f;
    const float sy = (b.y + b.w) > r.size.y && (b.y + b.w) > 0.f ? r.size.y / (b.y + b.w) : 1.f;
    const float xs[4] = {r.min.x, r.min.x + b.x * sx, r.min.x + r.size.x - b.z * sx, r.min.x + r.size.x};
    const float ys[4] = {r.min.y, r.min.y + b.y * sy, r.min.y + r.size.y - b.w * sy, r.min.y + r.size.y};
    const float du = (uv.z - uv.x) / static_cast<float>(std::max(1, s->width));
    const float dv = (uv.w - uv.y) / static_cast<float>(std::max(1, s->height));
    // Uses the unscaled borders: a shrunk corner still shows its whole part of the sprite,
    // squeezed.
    const float us[4] = {uv.x, uv.x + b.x * du, uv.z - b.z * du, uv.z};
    const float vs[4] = {uv.w, uv.w - b.y * dv, uv.y + b.w * dv, uv.y};  // bottom to top
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Drops cells with no area, such as those of a zero border or a vanished middle.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        quad(out, Vec2(xs[i], ys[j]), Vec2(xs[i + 1], ys[j + 1]), Vec4(us[i], vs[j + 1], us[i + 1], vs[j]), c);
      }
    return;
  }
  quad(out, r.min, r.max(), uv, c);
}

// Emits the visible part of the rect with texture coordinates cut to match, so the sprite is
// revealed rather than stretched. An amount of 0 emits nothing, and mesh() then skips the
// modifiers too.
void Image::buildFilled(std::vector<UiVertex>& out, const Rect& r, const Vec4& uv, Color32 c) const {
  const float f = _fillAmount;
  if (f <= 0.f) return;
  if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
    Vec2 min = r.min, max = r.max();
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Origin 0 grows from the left or bottom, any other from the right or top: 0.25 of a width of
    // 200 shows 50.
    if (_fillOrigin == 0)
      max[axis] = min[axis] + r.size[axis] * f;
    else
      min[axis] = max[axis] - r.size[axis] * f;
    const Vec2 uvMin = uvAt(r, uv, min), uvMax = uvAt(r, uv, max);
    quad(out, min, max, Vec4(uvMin.x, uvMax.y, uvMax.x, uvMin.y), c);
    return;
  }
  // Radial: a fan from the centre over the swept angle, cut by the rect's edges.
  const Vec2 centre = r.center();
  const Vec2 half = r.size * 0.5f;
  const float startAngle[4] = {-kPi / 2.f, 0.f, kPi / 2.f, kPi};  // bottom, right, top, left
  const float a0 = startAngle[std::clamp(_fillOrigin, 0, 3)];
  // Angles grow counter-clockwise with y upwards, so a clockwise fill sweeps negative.
  const float sweep = 2.f * kPi * f * (_fillClockwise ? -1.f : 1.f);
  auto edgePoint = [&](float a) {
    const Vec2 d(std::cos(a), std::sin(a));
    // Distance along the ray to the vertical and the horizontal edges; the nearer one is hit
    // first. A ray parallel to an edge pair gets a huge distance and so never picks it.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  // Split the sweep at the corners so each piece is a straight run along one edge.
  std::vector<float> cuts{a0};
  const float corners[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                            std::atan2(-half.y, half.x)};
  const float lo = std::min(a0, a0 + sweep), hi = std::max(a0, a0 + sweep);
  // The sweep can run from -2.5 pi to 3 pi while the corner angles lie within one turn, so they
  // are tried shifted by whole turns. On a square, a clockwise quarter from the bottom spans -pi
  // to -pi/2 and is cut at -3/4 pi, giving two pieces.
  for (int turn = -2; turn <= 2; ++turn)
    for (float cAngle : corners) {
      const float a = cAngle + 2.f * kPi * static_cast<float>(turn);
      if (a > lo && a < hi) cuts.push_back(a);
    }
  cuts.push_back(a0 + sweep);
  // A clockwise sweep ends below its start; sorting puts the pieces in rising order, so both
  // directions give the same winding.
  std::sort(cuts.begin(), cuts.end());
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Vec2 p0 = edgePoint(cuts[i]), p1 = edgePoint(cuts[i + 1]);
    const Vec2 uc = uvAt(r, uv, centre), u0 = uvAt(r, uv, p0), u1 = uvAt(r, uv, p1);
    out.push_back({centre, uc, c});
    out.push_back({p0, u0, c});
    out.push_back({p1, u1, c});
    // Repeats the last point so that the triangle fills a quad's four vertices.
    out.push_back({p1, u1, c});
  }
}

}  // namespace engine
