// Painter: draws anti-aliased shapes into a Bitmap, so the game can make its UI art in code
// (rounded panels, bars, circles, icons, gradients). Coordinates are pixels with (0, 0) at
// the top-left corner of the bitmap; pixel (x, y) covers [x, x+1) x [y, y+1). Edges are
// smoothed over one pixel from each shape's signed distance. Colours are 0..1 RGBA with
// straight alpha; a Paint gives a solid colour or a linear / radial gradient.
#pragma once
#include <functional>
#include <vector>

#include "engine/app/Math.h"
#include "engine/ui/Bitmap.h"

namespace engine {

struct Paint {
  enum class Kind : int { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Vec4 c0{1.f};
  Vec4 c1{1.f};
  Vec2 p0{0.f};
  Vec2 p1{0.f};
  float radius = 1.f;

  static Paint solid(const Vec4& c) { return {Kind::Solid, c, c, Vec2(0.f), Vec2(0.f), 1.f}; }
  // c0 at p0 to c1 at p1, clamped beyond them.
  static Paint linear(Vec2 p0, const Vec4& c0, Vec2 p1, const Vec4& c1) { return {Kind::Linear, c0, c1, p0, p1, 1.f}; }
  // c0 at the centre to c1 at `radius` and beyond.
  static Paint radial(Vec2 centre, float radius, const Vec4& c0, const Vec4& c1) { return {Kind::Radial, c0, c1, centre, centre, radius}; }
  Vec4 at(Vec2 p) const;
};

class Painter {
 public:
  enum class Blend : int {
    Over,     // paint over what is there
    Erase,    // cut the shape out (alpha reduced by the coverage)
    Replace,  // write the paint, blended by coverage with what is there
  };

  explicit Painter(Bitmap& target) : _target(target) {}
  void setBlend(Blend blend) { _blend = blend; }

  void clear(const Vec4& c) { _target.fill(c); }
  void fillRect(Vec2 min, Vec2 max, const Paint& paint);
  void fillRoundedRect(Vec2 min, Vec2 max, float radius, const Paint& paint);
  // An outline of `width` pixels inside the rounded rect's edge.
  void strokeRoundedRect(Vec2 min, Vec2 max, float radius, float width, const Paint& paint);
  void fillCircle(Vec2 centre, float radius, const Paint& paint);
  // A ring centred on the circle of `radius`.
  void strokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  // A line with round ends.
  void line(Vec2 a, Vec2 b, float width, const Paint& paint);
  // A polygon (even-odd rule), any number of points; self-intersections allowed.
  void fillPolygon(const std::vector<Vec2>& points, const Paint& paint);
  // A regular star with `points` tips, the first pointing up.
  void fillStar(Vec2 centre, float outerRadius, float innerRadius, int points, const Paint& paint);
  // Any shape given by its signed distance (negative inside), limited to the box.
  void fillShape(Vec2 min, Vec2 max, const std::function<float(Vec2)>& signedDistance, const Paint& paint);

  // Signed distances of the basic shapes (exposed for tests and custom shapes).
  static float roundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius);
  static float segmentDistance(Vec2 p, Vec2 a, Vec2 b);
  static float polygonDistance(Vec2 p, const std::vector<Vec2>& points);

 private:
  void plot(int x, int y, float coverage, const Vec4& colour);
  Bitmap& _target;
  Blend _blend = Blend::Over;
};

}  // namespace engine
