/*
 * Checks that built meshes have the right volume, triangle count, winding, normals and colours,
 * and that JSON descriptions turn into shared meshes or clear errors. Most shape tests fill a
 * MeshBuilder, call build() and pass the result to a few geometric helpers that know nothing of
 * how the shape was made. The tests of descriptions and colours also go through the mesh library
 * and the current palette, which are global, so they set that state first and reset it at the end.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/MeshLibrary.h"
#include "engine/render/Palette.h"

namespace {
using engine::Mat4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Signed volume by the divergence theorem: positive when every face is wound outwards.
double signedVolume(const Mesh& m) {
  double v = 0.0;
  const auto& vs = m.vertices();
  const auto& ix = m.indices();
  for (size_t t = 0; t < ix.size(); t += 3) {
    const glm::dvec3 a(vs[ix[t]].position), b(vs[ix[t + 1]].position), c(vs[ix[t + 2]].position);
    // Each triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
    // closed mesh the parts outside the solid cancel, so the sum does not depend on where the mesh
    // stands. Doubles keep the rounding error of that cancelling small.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Every directed edge (by rounded corner positions) must be matched by its reverse exactly
// once: the surface is closed and consistently wound.
bool closedAndConsistent(const Mesh& m, std::string& why) {
  using Key = std::tuple<long, long, long>;
  // Flat shaded faces do not share vertices, since their normals differ, so corners are matched by
  // position and not by index. Rounding to 1e-4 units makes 0.5 and 0.500001 the same key, 5000.
  auto key = [](const Vec3& p) { return Key(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)); };
  std::map<std::pair<Key, Key>, int> edges;
  const auto& vs = m.vertices();
  const auto& ix = m.indices();
  for (size_t t = 0; t < ix.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const Key a = key(vs[ix[t + e]].position), b = key(vs[ix[t + (e + 1) % 3]].position);
      // An edge whose ends round to the same key has no direction to match.
      if (a == b) continue;
      // Two neighbouring faces with the same winding run along their common edge in opposite
      // directions, so each direction should be counted once.
      ++edges[{a, b}];
    }
  for (auto& [e, n] : edges) {
    auto it = edges.find({e.second, e.first});
    // A count of 2 means two faces run along the edge the same way, from a flipped neighbour, a
    // doubled face or solids that share an edge. An empty mesh has no edges and passes, which is
    // why callers also check the volume or the triangle count.
    if (n != 1 || it == edges.end() || it->second != 1) {
      why = "edge used " + std::to_string(n) + " times, reverse " + std::to_string(it == edges.end() ? 0 : it->second);
      return false;
    }
  }
  return true;
}

// Flat shading: the three corners of every triangle carry its own face normal.
void expectFlatNormals(const Mesh& m) {
  const auto& vs = m.vertices();
  const auto& ix = m.indices();
  for (size_t t = 0; t < ix.size(); t += 3) {
    const Vec3 a = vs[ix[t]].position, b = vs[ix[t + 1]].position, c = vs[ix[t + 2]].position;
    // The normal comes from the winding, so a stored normal that points against it gives -1 and
    // fails. A triangle without area gives NaN, which fails as well.
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (int k = 0; k < 3; ++k) {
      // A failed ASSERT leaves only this helper, which has to return void for it, and the calling
      // test goes on.
      ASSERT_NEAR(glm::dot(vs[ix[t + k]].normal, n), 1.f, 1e-3f) << "triangle " << t / 3;
    }
  }
}

constexpr double kPi = 3.14159265358979;
// A regular polygon with its corners at distance r splits into n triangles of area r * r * sin(2
// pi / n) / 2. For n = 6 and r = 1 that is 2.598.
double polygonArea(int n, double r) { return 0.5 * n * r * r * std::sin(2 * kPi / n); }

struct ShapeCase {
  const char* name;
  // Called once for each placement, with a new builder every time.
  std::function<void(MeshBuilder&, const Mat4&)> build;
  double volume;  // expected, for the identity placement
  size_t triangles;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, ClosedOutwardFlatAndOfTheRightVolume) {
  const ShapeCase& c = GetParam();
  // The identity placement, then a rotated, non-uniformly scaled and a mirrored one.
  const Mat4 placements[] = {Mat4(1.f), MeshBuilder::placement(Vec3(3, -1, 2), Vec3(20, 35, -10), Vec3(1.5f, 0.5f, 2.f)),
                             MeshBuilder::placement(Vec3(0), Vec3(0), Vec3(-1.f, 1.f, 1.f))};
  // The volume grows by the product of the scale factors: 1.5 * 0.5 * 2 = 1.5. The mirrored
  // placement has the product -1 but expects +1, because the builder has to turn the faces round
  // again to keep them outward.
  const double scale[] = {1.0, 1.5, 1.0};
  for (int i = 0; i < 3; ++i) {
    MeshBuilder b;
    c.build(b, placements[i]);
    auto mesh = b.build();
    SCOPED_TRACE(std::string(c.name) + " placement " + std::to_string(i));
    EXPECT_EQ(mesh->triangleCount(), c.triangles);
    std::string why;
    EXPECT_TRUE(closedAndConsistent(*mesh, why)) << why;
    EXPECT_TRUE(mesh->closed()) << "the shadow pass would draw both its faces";
    // The tolerance is a thousandth of the volume. For the box under the second placement that is
    // 9 within 0.009.
    EXPECT_NEAR(signedVolume(*mesh), c.volume * scale[i], c.volume * scale[i] * 1e-3);
    expectFlatNormals(*mesh);
  }
}

const Vec4 kRed(1, 0, 0, 1);
// Triangle counts follow from the corners: a cap with n corners takes n - 2 triangles and a
// four-sided face takes 2. The cylinder with 8 segments has 8 * 2 + 2 * 6 = 28. The wedge is half
// of a 2 by 1 by 3 box, so its volume is 3, with two triangular ends and three four-sided faces.
// The L covers 4 - 1 = 3 units of area and has six corners, so each cap takes 4 triangles.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(ShapeCase{"box", [](MeshBuilder& b, const Mat4& m) { b.addBox(Vec3(1, 2, 3), kRed, m); }, 6.0, 12},
                      ShapeCase{"cylinder", [](MeshBuilder& b, const Mat4& m) { b.addCylinder(0.5f, 2.f, kRed, m, 8); },
                                polygonArea(8, 0.5) * 2.0, 8 * 2 + 2 * 6},
                      ShapeCase{"tapered cylinder", [](MeshBuilder& b, const Mat4& m) { b.addCylinder(1.f, 3.f, kRed, m, 6, 0.5f); },
                                // frustum of a hexagonal pyramid: h/3 (A1 + A2 + sqrt(A1 A2))
                                3.0 / 3.0 * (polygonArea(6, 1) + polygonArea(6, 0.5) + std::sqrt(polygonArea(6, 1) * polygonArea(6, 0.5))),
                                6 * 2 + 2 * 4},
                      ShapeCase{"cone", [](MeshBuilder& b, const Mat4& m) { b.addCone(1.f, 3.f, kRed, m, 8); },
                                polygonArea(8, 1) * 3.0 / 3.0, 8 + 6},
                      ShapeCase{"wedge", [](MeshBuilder& b, const Mat4& m) { b.addWedge(Vec3(2, 1, 3), kRed, m); }, 3.0, 8},
                      ShapeCase{"extruded L",
                                [](MeshBuilder& b, const Mat4& m) {
                                  // Concave, given clockwise: the builder must fix the winding.
                                  ASSERT_TRUE(b.addExtrusion({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 0.5f, kRed, m));
                                },
                                3.0 * 0.5, 2 * 4 + 6 * 2}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "tapered
      // cylinder" becomes "tapered_cylinder".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(MeshBuilder, RoundShapesAreClosedOutwardAndNearTheirTrueVolume) {
  // Sphere and capsule: closed, outward, and within the low-poly error of the true volume.
  MeshBuilder s;
  s.addSphere(1.f, kRed, Mat4(1.f), 12, 8);
  auto sphere = s.build();
  std::string why;
  EXPECT_TRUE(closedAndConsistent(*sphere, why)) << why;
  EXPECT_TRUE(sphere->closed());
  expectFlatNormals(*sphere);
  // Flat faces between points of the sphere cut inside it, so the volume stays below the true
  // 4.19. The lower limit of 80 percent, 3.35, catches missing or flipped parts.
  EXPECT_GT(signedVolume(*sphere), 0.8 * 4.0 / 3.0 * kPi);
  EXPECT_LT(signedVolume(*sphere), 4.0 / 3.0 * kPi);

  MeshBuilder c;
  c.addCapsule(0.5f, 3.f, kRed, Mat4(1.f), 12, 3);
  auto capsule = c.build();
  EXPECT_TRUE(closedAndConsistent(*capsule, why)) << why;
  EXPECT_TRUE(capsule->closed());
  // The height of 3 includes both round ends. That leaves a cylinder of length 3 - 2 * 0.5 = 2
  // and, from the ends, one whole sphere of radius 0.5: 1.571 + 0.524 = 2.094.
  const double trueVolume = kPi * 0.25 * 2.0 + 4.0 / 3.0 * kPi * 0.125;
  EXPECT_GT(signedVolume(*capsule), 0.8 * trueVolume);
  EXPECT_LT(signedVolume(*capsule), trueVolume);
  EXPECT_NEAR(capsule->boundsMax().y, 1.5f, 1e-4f);
  EXPECT_NEAR(capsule->boundsMin().y, -1.5f, 1e-4f);
}

// Only a mesh of closed solids counts as closed (the shadow pass draws just its faces turned
// to the light): boxes merged side by side or one inside another and a closed mesh copied in
// are; a box without its lid, a lone quad, an extra face or an open mesh copied in make it open.
TEST(MeshBuilder, KnowsWhichMeshesAreClosed) {
  // closed() is more lenient than closedAndConsistent() above. Where two boxes touch, the border
  // edges of the common face are run twice in each direction, which the helper refuses and
  // closed() has to accept.
  struct Case {
    const char* what;
    std::function<void(MeshBuilder&)> build;
    bool closed;
  } cases[] = {
      {"two boxes touching", [](MeshBuilder& b) { b.addBox(Vec3(1.f), kRed); b.addBox(Vec3(1.f), kRed, MeshBuilder::placement(Vec3(1, 0, 0))); }, true},
      {"a box in a box", [](MeshBuilder& b) { b.addBox(Vec3(2.f), kRed); b.addBox(Vec3(1.f), kRed, MeshBuilder::placement(Vec3(0, 0.2f, 0))); }, true},
      {"a lone quad", [](MeshBuilder& b) { b.addQuad(Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0), kRed); }, false},
      {"a box without its lid",
       [](MeshBuilder& b) {
         // The floor, wound so that it faces down and out of the box.
         b.addQuad(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 1), Vec3(0, 0, 1), kRed);
         for (int k = 0; k < 4; ++k) {
           // The rightmost matrix acts first: it moves the middle of the box to the origin, then
           // the other turns by 90 * k degrees and moves it back. One wall at z = 0 thus becomes
           // all four.
           const Mat4 turn = MeshBuilder::placement(Vec3(0.5f, 0, 0.5f), Vec3(0, 90.f * k, 0)) * MeshBuilder::placement(Vec3(-0.5f, 0, -0.5f));
           b.addQuad(Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0), kRed, turn);
         }
       },
       false},
      {"a box and a face turned inside out",
       [](MeshBuilder& b) {
         b.addBox(Vec3(1.f), kRed);
         // The quad covers the top of the box at y = 0.5. The box has already paired its own
         // edges, so the quad's four border edges are left without a partner.
         b.addQuad(Vec3(-0.5f, 0.5f, -0.5f), Vec3(-0.5f, 0.5f, 0.5f), Vec3(0.5f, 0.5f, 0.5f), Vec3(0.5f, 0.5f, -0.5f), kRed);
       },
       false},
      {"nothing", [](MeshBuilder&) {}, false},
      {"a closed mesh copied in, turned and mirrored",
       [](MeshBuilder& b) {
         MeshBuilder inner;
         inner.addCylinder(0.5f, 1.f, kRed);
         // The mirroring scale of -1 reverses the winding, and the copy must still count as
         // closed.
         b.addMesh(*inner.build(), MeshBuilder::placement(Vec3(1, 0, 0), Vec3(0, 30, 0), Vec3(-1, 1, 1)));
       },
       true},
      {"an open mesh copied in",
       [](MeshBuilder& b) {
         MeshBuilder inner;
         inner.addTriangle(Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0), kRed);
         b.addBox(Vec3(1.f), kRed);
         // One open part is enough to make the whole mesh open, even beside a closed box.
         b.addMesh(*inner.build());
       },
       false},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    c.build(b);
    EXPECT_EQ(b.build()->closed(), c.closed) << c.what;
  }
}

TEST(MeshBuilder, MergesPartsWithTheirPlacementAndColour) {
  MeshBuilder b;
  b.addBox(Vec3(1.f), Vec4(1, 0, 0, 1), MeshBuilder::placement(Vec3(-2, 0, 0)));
  b.addBox(Vec3(1.f), Vec4(0, 0, 1, 1), MeshBuilder::placement(Vec3(2, 0, 0)));
  auto m = b.build();
  EXPECT_EQ(m->triangleCount(), 24u);
  EXPECT_NEAR(m->boundsMin().x, -2.5f, 1e-5f);
  EXPECT_NEAR(m->boundsMax().x, 2.5f, 1e-5f);
  for (auto& v : m->vertices()) {
    const Vec4 c = Mesh::unpackColor(v.color);
    // The boxes span x from -2.5 to -1.5 and from 1.5 to 2.5, so the sign of x tells which box a
    // vertex came from.
    EXPECT_EQ(v.position.x < 0.f ? Vec4(1, 0, 0, 1) : Vec4(0, 0, 1, 1), c);
  }
  // Appending a mesh places it and multiplies its colours.
  MeshBuilder outer;
  outer.addMesh(*m, MeshBuilder::placement(Vec3(0, 10, 0), Vec3(0), Vec3(-1, 1, 1)), Vec4(0.5f, 1, 1, 1));
  auto placed = outer.build();
  std::string why;
  EXPECT_TRUE(closedAndConsistent(*placed, why)) << why;
  // Two unit boxes give 2. The sum is positive only if the mirrored copy had its winding turned
  // back.
  EXPECT_NEAR(signedVolume(*placed), 2.0, 1e-3);
  EXPECT_NEAR(placed->boundsMin().y, 9.5f, 1e-5f);
  // The first vertex comes from the red box, the first part added: 1 * 0.5 = 0.5, give or take one
  // step of a byte.
  EXPECT_NEAR(Mesh::unpackColor(placed->vertices()[0].color).x, 0.5f, 1.f / 255.f);
}

// Detail built with casting off is drawn but left out of the mesh the shadow pass draws;
// casting comes back on for what follows, and clear() keeps the builder's current setting.
TEST(MeshBuilder, DetailBuiltWithoutShadowsIsLeftOutOfTheShadowCaster) {
  // The two colours differ so that the loop over the caster's vertices can tell wall from sill.
  const Vec4 wall(0.5f, 0.5f, 0.5f, 1.f), sill(1.f, 1.f, 1.f, 1.f);
  MeshBuilder b;
  auto plain = (b.addBox(Vec3(1.f), wall), b.build());
  // The same object is returned, not an equal copy.
  EXPECT_EQ(&plain->shadowCaster(), plain.get()) << "nothing built without shadows: the mesh casts itself";

  b.setCastsShadows(false);
  b.addBox(Vec3(1.2f, 0.1f, 0.1f), sill, MeshBuilder::placement(Vec3(0, 0, -0.55f)));
  b.setCastsShadows(true);
  b.addBox(Vec3(1.f), wall, MeshBuilder::placement(Vec3(0, 2, 0)));
  b.setCastsShadows(false);
  b.addBox(Vec3(1.2f, 0.1f, 0.1f), sill, MeshBuilder::placement(Vec3(0, 2, -0.55f)));  // still off at build()
  auto m = b.build();
  // build() leaves the builder's content in place, so the box made for plain is counted here too:
  // 4 * 12 = 48.
  EXPECT_EQ(m->triangleCount(), 48u) << "every box is drawn";
  const Mesh& caster = m->shadowCaster();
  ASSERT_NE(&caster, m.get());
  EXPECT_EQ(caster.triangleCount(), 24u);
  // Each box face has four vertices of its own, so two walls have 2 * 6 * 4 = 48.
  EXPECT_EQ(caster.vertices().size(), 48u) << "the caster keeps only the vertices its faces use";
  for (const auto& v : caster.vertices()) EXPECT_EQ(v.color, Mesh::packColor(wall)) << "a sill got into the caster";
  std::string why;
  EXPECT_TRUE(closedAndConsistent(caster, why)) << why;
  EXPECT_NEAR(signedVolume(caster), 2.0, 1e-3);

  b.clear();
  b.addBox(Vec3(1.f), sill);
  auto allDetail = b.build();
  EXPECT_EQ(allDetail->triangleCount(), 12u);
  // An empty caster differs from having none: this mesh is drawn but casts nothing, while a mesh
  // without such detail casts itself.
  EXPECT_EQ(allDetail->shadowCaster().triangleCount(), 0u) << "casting was still off across clear()";
}

TEST(MeshBuilder, TriangulatesConcavePolygonsCompletely) {
  const std::vector<std::vector<Vec2>> polys = {
      {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}},        // U
      {{0, 0}, {2, 0}, {2, 0}, {4, 0}, {4, 2}, {0, 2}},                        // repeated corner
      {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},                                // collinear corner
      {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}},  // star
  };
  for (size_t k = 0; k < polys.size(); ++k) {
    const auto& p = polys[k];
    double area = 0.0;
    // The shoelace sum is positive for counter-clockwise corners and negative for clockwise ones.
    // The star is given clockwise and yields -12, hence the std::abs below.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += 0.5 * (p[j].x * p[i].y - p[i].x * p[j].y);
    const auto tris = MeshBuilder::triangulate(p);
    double sum = 0.0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      const Vec2 a = p[tris[t]], b = p[tris[t + 1]], c = p[tris[t + 2]];
      const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // Whichever way the polygon was given, the triangles must come out counter-clockwise. A
      // strict test also refuses slivers without area, which the repeated and the collinear corner
      // could cause.
      EXPECT_GT(cross, 0.0) << "polygon " << k << " has a clockwise or empty triangle";
      sum += 0.5 * cross;
    }
    // With no negative triangles to hide an error, a missing or doubled one shows up in the total.
    EXPECT_NEAR(sum, std::abs(area), 1e-5) << "polygon " << k;
  }
  // Points on one line enclose nothing and give an empty list.
  EXPECT_TRUE(MeshBuilder::triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
  MeshBuilder b;
  EXPECT_FALSE(b.addExtrusion({{0, 0}, {1, 0}}, 1.f, kRed));
  // A refused outline must leave nothing behind in the builder.
  EXPECT_TRUE(b.empty());
}

TEST(MeshBuilder, ColoursRoundTripThroughBytes) {
  for (const Vec4& c : {Vec4(0, 0, 0, 0), Vec4(1, 1, 1, 1), Vec4(0.2f, 0.4f, 0.6f, 0.8f), Vec4(2.f, -1.f, 0.5f, 1.f)}) {
    const Vec4 back = Mesh::unpackColor(Mesh::packColor(c));
    // Values are clamped first, so 2 becomes 1 and -1 becomes 0. Rounding to the nearest byte is
    // off by at most half a step, 0.5 / 255, and the extra 0.01 leaves room for float error.
    EXPECT_NEAR(back.x, glm::clamp(c.x, 0.f, 1.f), 0.51f / 255.f);
    EXPECT_NEAR(back.y, glm::clamp(c.y, 0.f, 1.f), 0.51f / 255.f);
    EXPECT_NEAR(back.z, glm::clamp(c.z, 0.f, 1.f), 0.51f / 255.f);
    EXPECT_NEAR(back.w, glm::clamp(c.w, 0.f, 1.f), 0.51f / 255.f);
  }
}

TEST(MeshLibrary, DescriptionsBuildShareAndReportBadContent) {
  // Meshes left in the library by another test could be handed out here instead of new ones.
  engine::MeshLibrary::clear();
  engine::Palette pal;
  pal.set("wall", Vec4(0.5f, 0.25f, 0.f, 1.f));
  engine::Palette::setCurrent(pal);
  const nlohmann::json desc = nlohmann::json::parse(R"({"parts": [
      {"shape": "box", "size": [2, 1, 1], "color": "wall"},
      {"shape": "cylinder", "radius": 0.2, "height": 1, "position": [0, 1, 0], "color": "alarmRed", "segments": 6},
      {"shape": "extrude", "points": [[0,0],[1,0],[0,1]], "depth": 0.1, "color": "#102030"}]})");
  auto a = engine::MeshLibrary::fromJson(desc, "house.json");
  auto b = engine::MeshLibrary::fromJson(desc, "house.json");
  EXPECT_EQ(a, b) << "identical descriptions share one mesh (one instanced batch)";
  // The parts add up to 12 + 20 + 8 = 40. The last is a triangle pulled into a prism, with two
  // caps and three sides.
  EXPECT_EQ(a->triangleCount(), 12u + (6 * 2 + 2 * 4) + (2 + 3 * 2));
  // The expected colour goes through bytes as well, because 0.25 is not exact there: 63.75 is
  // stored as 64.
  EXPECT_EQ(Mesh::unpackColor(a->vertices()[0].color), Mesh::unpackColor(Mesh::packColor(Vec4(0.5f, 0.25f, 0.f, 1.f))));

  // A named mesh, used by name and as a part.
  engine::MeshLibrary::add("crate", a);
  EXPECT_EQ(engine::MeshLibrary::fromJson("crate", "x"), a);
  auto twice = engine::MeshLibrary::fromJson(nlohmann::json::parse(R"([{"shape": "mesh", "name": "crate"},
      {"shape": "mesh", "name": "crate", "position": [5, 0, 0]}])"),
                                             "x");
  EXPECT_EQ(twice->triangleCount(), 2 * a->triangleCount());

  // The palette is part of the key: another palette builds another mesh.
  pal.set("wall", Vec4(0.f, 1.f, 0.f, 1.f));
  engine::Palette::setCurrent(pal);
  auto c = engine::MeshLibrary::fromJson(desc, "house.json");
  // Colours are baked into the vertices, so sharing the old mesh would show the old wall colour.
  EXPECT_NE(a, c);

  // Each bad description stands beside a piece of text that its error message must contain.
  const std::pair<const char*, const char*> bad[] = {
      {R"([{"shape": "pyramid"}])", "unknown shape"},
      {R"([{"shape": "box", "color": "nope"}])", "unknown palette colour"},
      {R"([{"shape": "box", "size": [1, 2]}])", "size"},
      {R"([{"shape": "sphere", "radius": -1}])", "radius"},
      {R"([{"shape": "extrude", "points": [[0,0],[1,1],[2,2]]}])", "no area"},
      {R"("missing")", "no mesh named"},
  };
  for (auto& [text, message] : bad) {
    try {
      engine::MeshLibrary::fromJson(nlohmann::json::parse(text), "props.json");
      // Reached only when nothing was thrown. An exception of another type is not caught below and
      // fails the test too.
      ADD_FAILURE() << text << " was accepted";
    } catch (const std::runtime_error& e) {
      // The message has to name the source passed in as well as the reason, so that the author of
      // the content can find the mistake.
      EXPECT_NE(std::string(e.what()).find("props.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  engine::Palette::setCurrent(engine::Palette());
  engine::MeshLibrary::clear();
}

TEST(Palette, ResolvesHexNamesAndListsAndRejectsTheRest) {
  engine::Palette p;
  p.set("roof", Vec4(0.1f, 0.2f, 0.3f, 1.f));
  engine::Palette::setCurrent(p);
  struct Case {
    nlohmann::json value;
    Vec4 expected;
  };
  // Two hex digits make one channel, so 80 is 128 / 255, and in the short form each digit stands
  // for a doubled one. Without a fourth value alpha is 1.
  const Case cases[] = {
      {"#ff0000", Vec4(1, 0, 0, 1)},
      {"#00ff0080", Vec4(0, 1, 0, 128.f / 255.f)},
      {"#fff", Vec4(1, 1, 1, 1)},
      {"roof", Vec4(0.1f, 0.2f, 0.3f, 1.f)},
      {nlohmann::json::array({0.5, 0.5, 0.5}), Vec4(0.5f, 0.5f, 0.5f, 1.f)},
      {nlohmann::json::array({0.5, 0.5, 0.5, 0.25}), Vec4(0.5f, 0.5f, 0.5f, 0.25f)},
  };
  for (const Case& c : cases) {
    const Vec4 got = engine::Palette::resolve(c.value, "x");
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << c.value.dump();
  }
  Vec4 accent;
  EXPECT_TRUE(engine::Palette::shared().find("barrelOrange", accent));
  // The name was not set in p, so the value can only come from the shared palette.
  EXPECT_EQ(engine::Palette::resolve("barrelOrange", "x"), accent) << "scene palettes fall back to the shared accents";
  for (const char* bad : {"#12345", "#gg0000", "sky", "", "[1]"}) {
    // Each text is put in quotes to make a JSON string, except [1], which is parsed as an array
    // and is refused for its length.
    EXPECT_THROW(engine::Palette::resolve(nlohmann::json::parse(std::string(bad) == "[1]" ? "[1]" : "\"" + std::string(bad) + "\""), "x"),
                 std::runtime_error)
        << bad;
  }
  engine::Palette::setCurrent(engine::Palette());
}

}  // namespace
