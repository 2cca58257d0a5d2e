// MeshBuilder: appends low-poly primitives, each with its own placement and colour, into one
// flat-shaded mesh (one object = one mesh = one draw). Primitives are centred on their
// placement's origin; round shapes turn about their Y axis. A face's front is the side its
// normal points to: the normal is cross(b - a, c - a) of its corners in the order given, and
// every primitive is wound so that normals point outwards (mirrored placements included).
//
// Used by content code and the JSON mesh descriptions (MeshLibrary) to build buildings,
// props and the parts of jointed figures.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // translate(position) * rotate(Euler degrees, pitch x, yaw y, roll z) * scale.
  static Mat4 placement(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.f), const Vec3& scale = Vec3(1.f));

  // One triangle / one planar convex quad (corners in order around the face).
  void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color, const Mat4& xf = Mat4(1.f));
  void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color, const Mat4& xf = Mat4(1.f));
  // Axis-aligned box of the given full size.
  void addBox(const Vec3& size, const Vec4& color, const Mat4& xf = Mat4(1.f));
  // Cylinder along Y from -height/2 to +height/2; radiusTop < 0 means the same as radius
  // (a smaller top gives a tapered post, 0 gives a cone).
  void addCylinder(float radius, float height, const Vec4& color, const Mat4& xf = Mat4(1.f), int segments = 8, float radiusTop = -1.f);
  // Cone with its base at -height/2 and its tip at +height/2.
  void addCone(float radius, float height, const Vec4& color, const Mat4& xf = Mat4(1.f), int segments = 8);
  // Sphere of `rings` latitude bands.
  void addSphere(float radius, const Vec4& color, const Mat4& xf = Mat4(1.f), int segments = 8, int rings = 6);
  // Capsule of total height `height` (at least 2 * radius) along Y; `rings` bands per cap.
  void addCapsule(float radius, float height, const Vec4& color, const Mat4& xf = Mat4(1.f), int segments = 8, int rings = 3);
  // Ramp: full-size bottom, a vertical back face at +Z, the slope rising from the front
  // bottom edge (-Z) to the back top edge (+Z).
  void addWedge(const Vec3& size, const Vec4& color, const Mat4& xf = Mat4(1.f));
  // A simple polygon in the XY plane (either winding, concave allowed) extruded along Z
  // from -depth/2 to +depth/2. Returns false (and adds nothing) for a degenerate outline.
  bool addExtrusion(const std::vector<Vec2>& outline, float depth, const Vec4& color, const Mat4& xf = Mat4(1.f));
  // Copies another mesh in, placed and with its colours multiplied by tint.
  void addMesh(const Mesh& mesh, const Mat4& xf = Mat4(1.f), const Vec4& tint = Vec4(1.f));

  // Primitives added while this is off are drawn but cast no shadow: fine detail proud of a
  // larger surface by less than a shadow-map texel (a facade's window frames and sills), which
  // would cost the shadow pass many small triangles for no shadow one can see. On by default.
  void setCastsShadows(bool on);
  bool castsShadows() const { return _castsShadows; }

  // Whether all added so far are closed solids (boxes, round shapes, wedges, extrusions and
  // closed meshes): loose triangles and quads make the mesh open (Mesh::closed).
  bool closed() const { return !_open; }

  size_t vertexCount() const { return _vertices.size(); }
  size_t triangleCount() const { return _indices.size() / 3; }
  bool empty() const { return _indices.empty(); }
  // What has been added so far, placed (a collision shape can be made from the same calls).
  const std::vector<MeshVertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  void clear();
  // The mesh so far (the builder keeps its content and can go on). With primitives that cast
  // no shadow it carries a second mesh of the rest, its shadow caster.
  std::shared_ptr<const Mesh> build() const;

  // Triangulates a simple polygon (ear clipping); indices into `polygon`, counter-clockwise
  // triangles. Empty for fewer than 3 points or a zero area.
  static std::vector<uint32_t> triangulate(const std::vector<Vec2>& polygon);

 private:
  struct Ring {
    float y, r;
  };
  void lathe(const std::vector<Ring>& rings, int segments, bool capTop, bool capBottom, const Vec4& color, const Mat4& xf);
  // Local-space faces wound so that their normal agrees with `outward`.
  void triOriented(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, const Vec4& color, const Mat4& xf);
  void quadOriented(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward, const Vec4& color, const Mat4& xf);
  void polygonOriented(const std::vector<Vec3>& convex, const Vec3& outward, const Vec4& color, const Mat4& xf);

  std::vector<MeshVertex> _vertices;
  std::vector<uint32_t> _indices;
  // Runs of indices [first, end) that cast no shadow; the last one is open while casting is off.
  std::vector<std::pair<uint32_t, uint32_t>> _shadowless;
  bool _castsShadows = true;
  bool _open = false;      // a loose triangle or quad (or an open mesh) was added
  int _inPrimitive = 0;    // inside a closed primitive, whose faces are not loose
  struct Closed;           // marks the scope of one closed primitive
};

}  // namespace engine
