/*
 * Builds a fixed street scene under a given node, sets the global render settings for it, and
 * returns its cameras, effects and probe points. Meshes are assembled from primitives and placed
 * through Builder, which also keeps a list of boxes for the large shadow casters. The last step
 * casts rays against those boxes to find one road point in shadow and one in the sun, so the
 * casters have to be registered before it. Many positions depend on each other, and moving an
 * object can mean moving its probe or box too.
 */
#include "tests/support/RenderTestScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Node.h"

namespace rendertest {
namespace {
using engine::Mat4;
using engine::MeshBuilder;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

Vec4 hex(const char* h) {
  Vec4 c;
  engine::Palette::parseHex(h, c);
  return c;
}

// Late afternoon on a suburban street: warm sun, cool fill, hazy warm fog.
struct Colors {
  Vec4 grass = hex("#6f7a4e"), asphalt = hex("#4a4c52"), sidewalk = hex("#a59f93"), kerb = hex("#8d887e");
  Vec4 marking = hex("#e8e2d0"), wallA = hex("#b98f6a"), wallB = hex("#8f9aa3"), wallC = hex("#c9b79a");
  Vec4 tower = hex("#7d7f86"), roofA = hex("#7a3b2e"), roofB = hex("#4c4f58"), trim = hex("#e6dcc8");
  Vec4 glass = hex("#2a3642"), door = hex("#5b3a26"), metal = hex("#6f767d"), tank = hex("#9aa0a4");
  Vec4 carRed = hex("#a8322c"), carBlue = hex("#3d5f8a"), tyre = hex("#1d1d1f"), sign = hex("#d9d4c4");
  Vec4 zombieSkin = hex("#8fa47a"), zombieShirt = hex("#5d6b4f"), zombiePants = hex("#3e3a36");
  Vec4 refugeeShirt = hex("#f4c542"), refugeePants = hex("#4f6f9a"), skin = hex("#d2a67e");
  Vec4 barrel = hex("#e8701a"), hazard = hex("#f2c230"), crate = hex("#8a6a44"), cone = hex("#f06a1a");
  Vec4 leaves = hex("#4f6b3a"), trunk = hex("#5b4030"), gun = hex("#2e3136"), hidden = hex("#ff00ff");
  Vec4 fog = hex("#d6b99a");
};

// An axis-aligned box in the scene root's coordinates, with lo no greater than hi on any axis.
// Probes are worked out in the same coordinates, so they match the world only when the root's
// parents add no transform.
struct Box {
  Vec3 lo, hi;
};

// The sniper's post: above the street, looking down it.
const Vec3 kCameraPos(0.f, 10.f, -24.f);

class Builder {
 public:
  Builder(Node& root, const Options& o) : _root(root), _opt(o) {}

  // The pose is relative to the parent given, so a lamp placed on a post turns with it. Placing a
  // mesh adds no shadow box; that takes a separate call to caster.
  Node* place(Node& parent, const std::string& name, std::shared_ptr<const engine::Mesh> mesh, const Vec3& pos, float yaw = 0.f,
              int layer = kWorldLayer) {
    Node* n = parent.createChild(name);
    n->setLocalPosition(pos);
    n->setLocalEulerAngles(Vec3(0.f, yaw, 0.f));
    n->setLayer(layer);
    n->addComponent<engine::MeshRenderer>(std::move(mesh));
    return n;
  }

  // Shadow casters, for choosing probe points that are surely in or out of shadow.
  void caster(const Vec3& lo, const Vec3& hi) { _casters.push_back({lo, hi}); }
  // lightDir points the way the light travels, so the ray towards the sun runs against it. The
  // distance 1e6 stands for no limit.
  bool inShadow(const Vec3& p, const Vec3& lightDir) const { return blocked(p, -lightDir, 1e6f); }
  // Whether the camera sees the point (no caster between them).
  bool seen(const Vec3& p, const Vec3& eye) const { return !blocked(p, glm::normalize(eye - p), glm::length(eye - p)); }
  // Intersects the ray with the box one axis at a time: t0 is the latest entry and t1 the earliest
  // exit, and the box is missed once t0 passes t1. From z = 0 with direction z = 1, a box from z =
  // 22 to 27 gives 22 and 27 on that axis. With a unit direction, as seen passes, t is a distance
  // and maxT can be the distance to the eye.
  bool blocked(const Vec3& p, const Vec3& d, float maxT) const {
    for (const Box& b : _casters) {
      float t0 = 0.f, t1 = 1e6f;
      bool hit = true;
      for (int a = 0; a < 3 && hit; ++a) {
        // A ray parallel to this pair of planes cannot be divided by d[a]. It can hit only if its
        // start already lies between them.
        if (std::abs(d[a]) < 1e-8f) {
          if (p[a] < b.lo[a] || p[a] > b.hi[a]) hit = false;
          continue;
        }
        float ta = (b.lo[a] - p[a]) / d[a], tb = (b.hi[a] - p[a]) / d[a];
        // A negative direction meets the high plane first, which would leave entry and exit the
        // wrong way round.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) hit = false;
      }
      // A box that ends within 0.05 of the start is ignored, so a point touching a box is not
      // blocked by that box. One that begins beyond maxT lies behind the target.
      if (hit && t1 > 0.05f && t0 < maxT) return true;
    }
    return false;
  }
  // True when every point within `r` (on the ground plane) has the same shadow state.
  bool clearly(const Vec3& p, const Vec3& lightDir, bool shadowed, float r = 0.8f) const {
    // Nine samples are tested, at -r, 0 and r on both axes. The small slack keeps the last step
    // when adding r rounds slightly above it. r has to be greater than zero, or the loops would
    // not advance.
    for (float dx = -r; dx <= r + 1e-4f; dx += r)
      for (float dz = -r; dz <= r + 1e-4f; dz += r)
        if (inShadow(p + Vec3(dx, 0.f, dz), lightDir) != shadowed) return false;
    return true;
  }

  Node& root() { return _root; }
  const Options& opt() const { return _opt; }
  Colors c;

 private:
  Node& _root;
  Options _opt;
  // Only houses, the tower, cars and figures are entered here. Lamp posts, trees, barrels, crates
  // and signs are drawn but do not count when the probe points are chosen.
  std::vector<Box> _casters;
};

// Places one primitive inside the mesh being built, unturned and at its own size unless told
// otherwise.
Mat4 at(const Vec3& p, const Vec3& euler = Vec3(0.f), const Vec3& s = Vec3(1.f)) { return MeshBuilder::placement(p, euler, s); }

// A house whose front (street side) faces local -Z, standing on y = 0.
std::shared_ptr<const engine::Mesh> houseMesh(const Colors& c, float w, float d, int floors, const Vec4& wall, const Vec4& roof,
                                              bool gable) {
  MeshBuilder b;
  const float fh = 3.f, h = fh * floors;
  b.addBox(Vec3(w, h, d), wall, at(Vec3(0, h * 0.5f, 0)));
  b.addBox(Vec3(w + 0.1f, 0.4f, d + 0.1f), c.trim, at(Vec3(0, 0.2f, 0)));  // plinth
  // The front wall is on the negative side, so smaller z values stand further out from it.
  const float zf = -d * 0.5f;
  // Window rows: a light frame with a dark pane set into it.
  const int cols = std::max(1, static_cast<int>(w / 2.4f));
  // Columns are spread evenly over the width. A house 8 wide gets three, 8 / 2.4 rounded down, at
  // x = -2.67, 0 and 2.67.
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < cols; ++i) {
      const float x = -w * 0.5f + w * (i + 0.5f) / cols;
      const float y = f * fh + 1.7f;
      // The door takes the place of one ground-floor window, column cols / 2. With three columns
      // that is the middle one; a house 7 wide has two, and its door sits to one side.
      if (f == 0 && i == cols / 2) {
        b.addBox(Vec3(1.1f, 2.2f, 0.12f), c.door, at(Vec3(x, 1.1f, zf - 0.02f)));
        b.addBox(Vec3(1.5f, 0.12f, 0.5f), c.trim, at(Vec3(x, 2.35f, zf - 0.25f)));
        continue;
      }
      b.addBox(Vec3(1.2f, 1.5f, 0.08f), c.trim, at(Vec3(x, y, zf - 0.02f)));
      // The pane's front is at zf - 0.09 and the frame's at zf - 0.06. The gap keeps the two faces
      // from lying in one plane and flickering.
      b.addBox(Vec3(0.95f, 1.25f, 0.08f), c.glass, at(Vec3(x, y, zf - 0.05f)));
      b.addBox(Vec3(1.4f, 0.1f, 0.25f), c.trim, at(Vec3(x, y - 0.8f, zf - 0.1f)));  // sill
    }
  if (gable) {
    // The ridge rises 0.35 of the width: 2.8 for a house 8 wide. The height table in
    // buildRenderTestScene repeats this figure and has to follow a change here.
    const float over = 0.35f, rh = w * 0.35f;
    b.addExtrusion({{-w * 0.5f - over, 0.f}, {w * 0.5f + over, 0.f}, {0.f, rh}}, d + 0.5f, roof, at(Vec3(0, h, 0)));
    // The chimney starts below the roof surface so that no gap shows under it. At width 8 its base
    // is 1.26 above the walls, while the slope at its outer edge is 1.32 above them.
    b.addBox(Vec3(0.6f, 1.4f, 0.6f), c.wallB, at(Vec3(w * 0.25f, h + rh * 0.7f, d * 0.2f)));  // chimney
  } else {
    // Flat roof: parapet and a water tank on legs.
    b.addBox(Vec3(w + 0.2f, 0.5f, 0.3f), roof, at(Vec3(0, h + 0.25f, zf)));
    b.addBox(Vec3(w + 0.2f, 0.5f, 0.3f), roof, at(Vec3(0, h + 0.25f, -zf)));
    b.addBox(Vec3(0.3f, 0.5f, d), roof, at(Vec3(-w * 0.5f, h + 0.25f, 0)));
    b.addBox(Vec3(0.3f, 0.5f, d), roof, at(Vec3(w * 0.5f, h + 0.25f, 0)));
    // The legs reach h + 1.2, where the tank begins, and the tank reaches h + 2.8, where its cone
    // begins. Changing one height means shifting the others.
    for (int lx = -1; lx <= 1; lx += 2)
      for (int lz = -1; lz <= 1; lz += 2) b.addBox(Vec3(0.12f, 1.2f, 0.12f), c.metal, at(Vec3(w * 0.2f + lx * 0.6f, h + 0.6f, lz * 0.6f)));
    b.addCylinder(0.9f, 1.6f, c.tank, at(Vec3(w * 0.2f, h + 2.0f, 0)), 10);
    b.addCone(1.0f, 0.4f, c.tank, at(Vec3(w * 0.2f, h + 3.0f, 0)), 10);
  }
  return b.build();
}

std::shared_ptr<const engine::Mesh> carMesh(const Colors& c, const Vec4& paint) {
  MeshBuilder b;
  b.addBox(Vec3(1.8f, 0.7f, 4.2f), paint, at(Vec3(0, 0.65f, 0)));
  b.addBox(Vec3(1.6f, 0.55f, 2.0f), paint, at(Vec3(0, 1.27f, -0.2f)));
  // The car's front is towards +Z. The cabin ends at z = 0.8 and this wedge continues from there
  // to 1.5, turned round so that it slopes forwards.
  b.addWedge(Vec3(1.58f, 0.55f, 0.7f), c.glass, at(Vec3(0, 1.27f, 1.15f), Vec3(0, 180, 0)));  // windscreen
  b.addWedge(Vec3(1.58f, 0.5f, 0.5f), c.glass, at(Vec3(0, 1.25f, -1.45f)));                   // rear window
  // The cylinders are turned 90 degrees to lie across the car, and their centre is one radius,
  // 0.36, above the ground.
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sz = -1; sz <= 1; sz += 2) b.addCylinder(0.36f, 0.3f, c.tyre, at(Vec3(sx * 0.85f, 0.36f, sz * 1.35f), Vec3(0, 0, 90)), 10);
  b.addBox(Vec3(1.7f, 0.12f, 0.15f), c.metal, at(Vec3(0, 0.45f, 2.13f)));
  return b.build();
}

// A jointed figure: nodes for pelvis, spine, neck, head, arms and legs, one mesh per part.
Node* figure(Builder& B, Node& parent, const std::string& name, const Vec3& pos, float yaw, bool zombie, float seed) {
  const Colors& c = B.c;
  const Vec4 shirt = zombie ? c.zombieShirt : c.refugeeShirt, pants = zombie ? c.zombiePants : c.refugeePants;
  const Vec4 skin = zombie ? c.zombieSkin : c.skin;
  // Parts are shared by every figure of a kind (one instanced batch per part).
  auto part = [zombie](const char* key, auto build) {
    // The name carries the kind, so zombies and refugees keep separate parts. A part is built only
    // when the library does not have it yet; later figures, even in another scene, get the stored
    // mesh with the colours of that first build.
    const std::string name = std::string(zombie ? "rendertest/zombie/" : "rendertest/refugee/") + key;
    if (auto m = engine::MeshLibrary::find(name)) return m;
    MeshBuilder b;
    build(b);
    auto m = b.build();
    engine::MeshLibrary::add(name, m);
    return m;
  };
  // Parts are modelled around their joint: the torso rises from the origin and limbs hang below
  // it. Turning a node therefore bends the figure at that joint.
  auto torso = part("torso", [&](MeshBuilder& b) { b.addBox(Vec3(0.46f, 0.56f, 0.26f), shirt, at(Vec3(0, 0.28f, 0))); });
  auto hips = part("hips", [&](MeshBuilder& b) { b.addBox(Vec3(0.4f, 0.2f, 0.24f), pants, Mat4(1.f)); });
  auto head = part("head", [&](MeshBuilder& b) {
    b.addBox(Vec3(0.24f, 0.28f, 0.26f), skin, at(Vec3(0, 0.14f, 0)));
    if (!zombie) b.addBox(Vec3(0.27f, 0.08f, 0.29f), hex("#3b2a1e"), at(Vec3(0, 0.28f, 0)));  // hair
  });
  auto upperArm = part("upperArm", [&](MeshBuilder& b) { b.addCapsule(0.07f, 0.34f, shirt, at(Vec3(0, -0.15f, 0)), 6, 2); });
  auto lowerArm = part("lowerArm", [&](MeshBuilder& b) { b.addCapsule(0.06f, 0.32f, skin, at(Vec3(0, -0.14f, 0)), 6, 2); });
  auto upperLeg = part("upperLeg", [&](MeshBuilder& b) { b.addCapsule(0.09f, 0.46f, pants, at(Vec3(0, -0.21f, 0)), 6, 2); });
  auto lowerLeg = part("lowerLeg", [&](MeshBuilder& b) {
    b.addCapsule(0.075f, 0.44f, pants, at(Vec3(0, -0.2f, 0)), 6, 2);
    b.addBox(Vec3(0.12f, 0.08f, 0.24f), c.tyre, at(Vec3(0, -0.42f, 0.05f)));
  });
  Node* root = parent.createChild(name);
  root->setLocalPosition(pos);
  root->setLocalEulerAngles(Vec3(0, yaw, 0));
  // A seed from 0 to 1 scales the figure from 0.95 to 1.05. The same seed also varies the neck,
  // the reach of the arms and the leading leg, so equal seeds give equal poses.
  const float s = 0.95f + 0.1f * seed;
  root->setLocalScale(Vec3(s, s * (zombie ? 0.97f : 1.02f), s));
  auto joint = [](Node* p, const char* n, const Vec3& off, const Vec3& euler) {
    Node* j = p->createChild(n);
    j->setLocalPosition(off);
    j->setLocalEulerAngles(euler);
    return j;
  };
  Node* pelvis = joint(root, "pelvis", Vec3(0, 0.92f, 0), Vec3(0));
  pelvis->addComponent<engine::MeshRenderer>(hips);
  Node* spine = joint(pelvis, "spine", Vec3(0, 0.08f, 0), Vec3(zombie ? 18.f : 2.f, 0, 0));
  spine->addComponent<engine::MeshRenderer>(torso);
  Node* neck = joint(spine, "neck", Vec3(0, 0.56f, 0), Vec3(zombie ? 20.f : 0.f, zombie ? 15.f * seed : 0.f, zombie ? 12.f : 0.f));
  joint(neck, "head", Vec3(0, 0.03f, 0), Vec3(0))->addComponent<engine::MeshRenderer>(head);
  for (int side = -1; side <= 1; side += 2) {
    // Zombies reach forward (negative pitch lifts a hanging arm towards +Z); refugees raise theirs.
    const Vec3 shoulderPose = zombie ? Vec3(-75.f - 10.f * seed, 0, side * 6.f) : Vec3(-20.f, 0, side * -150.f);
    Node* shoulder = joint(spine, side < 0 ? "shoulderL" : "shoulderR", Vec3(side * 0.29f, 0.5f, 0), shoulderPose);
    shoulder->addComponent<engine::MeshRenderer>(upperArm);
    Node* elbow = joint(shoulder, side < 0 ? "elbowL" : "elbowR", Vec3(0, -0.32f, 0), Vec3(zombie ? -10.f : -30.f, 0, 0));
    elbow->addComponent<engine::MeshRenderer>(lowerArm);
    // The two legs get opposite angles, and a seed above 0.5 swaps them. A zombie with seed 0.7
    // has its right hip at +22 and its left at -22.
    const float stride = (zombie ? 22.f : 30.f) * static_cast<float>(side) * (seed > 0.5f ? 1.f : -1.f);
    Node* hip = joint(pelvis, side < 0 ? "hipL" : "hipR", Vec3(side * 0.11f, -0.05f, 0), Vec3(stride, 0, 0));
    hip->addComponent<engine::MeshRenderer>(upperLeg);
    // The leg swung forwards, with the negative angle, stays straight; the trailing one bends its
    // knee by 25 degrees.
    Node* knee = joint(hip, side < 0 ? "kneeL" : "kneeR", Vec3(0, -0.44f, 0), Vec3(stride < 0.f ? 0.f : 25.f, 0, 0));
    knee->addComponent<engine::MeshRenderer>(lowerLeg);
  }
  B.caster(pos + Vec3(-0.4f, 0.f, -0.4f), pos + Vec3(0.4f, 1.9f, 0.4f));
  return root;
}

// The layer decides which cameras draw the effect, and the position is that of the emitter, not of
// the plume.
engine::ParticleSystem* effect(Node& parent, const char* name, const Vec3& pos, const engine::ParticleSystem::Settings& s, int layer) {
  Node* n = parent.createChild(name);
  n->setLayer(layer);
  n->setLocalPosition(pos);
  n->setLocalEulerAngles(Vec3(-90.f, 0, 0));  // emit upwards (+Z of the node points up)
  // Spawned the way pooled impacts are: at scale 0. Particles must not care.
  n->setLocalScale(Vec3(0.f));
  return n->addComponent<engine::ParticleSystem>(s);
}
}  // namespace

Scene buildRenderTestScene(Node& parent, const Options& o) {
  Scene scene;
  Builder B(*parent.createChild("RenderTestScene"), o);
  const Colors& c = B.c;
  Node& root = B.root();
  scene.root = &root;

  // These settings are global and stay in force after the function returns. The fog distances are
  // read again at the end to work out the far sign's probe value.
  engine::RenderSettings& rs = engine::RenderSettings::get();
  rs.ambient = Vec3(0.36f, 0.38f, 0.47f);
  rs.fog = true;
  rs.fogColor = Vec3(c.fog);
  rs.fogStart = 50.f;
  rs.fogEnd = 150.f;
  rs.shadows = o.shadows;
  rs.shadowDistance = 90.f;
  rs.shadowStrength = 1.f;

  // --- sun: warm, from the left and above; shadows fall across the street to the right.
  Node* sunNode = root.createChild("Sun");
  // The light travels along about (0.70, -0.71, -0.12): to the right, down, and slightly towards
  // the camera. A shadow on the ground is as long as its caster is high.
  sunNode->setLocalEulerAngles(Vec3(45.f, 100.f, 0.f));
  scene.sun = sunNode->addComponent<engine::DirectionalLight>();
  scene.sun->setColor(Vec3(1.f, 0.86f, 0.68f));
  scene.sun->setIntensity(1.05f);
  Node* fill = root.createChild("Fill");
  fill->setLocalEulerAngles(Vec3(30.f, -60.f, 0.f));
  auto* fillLight = fill->addComponent<engine::DirectionalLight>();
  fillLight->setColor(Vec3(0.55f, 0.62f, 0.8f));
  fillLight->setIntensity(0.18f);
  // Only the sun casts shadows, so the sun's direction alone decides whether a probe point is
  // shadowed.
  fillLight->setCastShadows(false);
  const Vec3 sunDir = engine::normalizeSafe(sunNode->forward());

  // --- ground, street, sidewalks, markings.
  {
    MeshBuilder g;
    // The box is 1 thick and centred at -0.5, which puts the grass at y = 0.
    g.addBox(Vec3(400.f, 1.f, 400.f), c.grass, at(Vec3(0, -0.5f, 80.f)));
    B.place(root, "Ground", g.build(), Vec3(0));
    MeshBuilder s;
    // The top of the asphalt is at y = 0.02, the height used for the probe points on the road. The
    // lane markings end a little higher so that they stay visible.
    s.addBox(Vec3(14.f, 0.1f, 260.f), c.asphalt, at(Vec3(0, -0.03f, 90.f)));
    for (int side = -1; side <= 1; side += 2) {
      // The sidewalk's top is at y = 0.15, which is why the crates and signs standing on it are
      // placed at that height.
      s.addBox(Vec3(3.f, 0.3f, 260.f), c.sidewalk, at(Vec3(side * 8.5f, 0.f, 90.f)));
      s.addBox(Vec3(0.25f, 0.32f, 260.f), c.kerb, at(Vec3(side * 7.1f, 0.f, 90.f)));
    }
    for (float z = -30.f; z < 220.f; z += 6.f) s.addBox(Vec3(0.18f, 0.02f, 2.6f), c.marking, at(Vec3(0, 0.025f, z)));
    B.place(root, "Street", s.build(), Vec3(0));
  }

  // --- houses on both sides (shared meshes: each kind is one instanced batch).
  auto houseA = houseMesh(c, 8.f, 9.f, 2, c.wallA, c.roofA, true);
  auto houseB = houseMesh(c, 9.f, 10.f, 3, c.wallB, c.roofB, false);
  auto houseC = houseMesh(c, 7.f, 8.f, 2, c.wallC, c.roofA, true);
  const std::shared_ptr<const engine::Mesh> kinds[3] = {houseA, houseB, houseC};
  // These three arrays run parallel to kinds and repeat the sizes given to houseMesh. They set the
  // spacing and the shadow boxes, so they must change together with the meshes.
  const float widths[3] = {8.f, 9.f, 7.f}, depths[3] = {9.f, 10.f, 8.f}, heights[3] = {6.f + 2.8f, 9.f + 3.6f, 6.f + 2.5f};
  int k = 0;
  for (int side = -1; side <= 1; side += 2) {
    float z = -12.f;
    while (z < 190.f) {
      // As 7 leaves a remainder of 1 when divided by 3, the kind moves on by one for each lot. The
      // count carries on across both sides and includes the lots left empty.
      const int kind = (k++ * 7 + (side > 0 ? 1 : 0)) % 3;
      const float w = widths[kind], d = depths[kind];
      // Houses are turned by 90 degrees, so their width runs along the street and their depth away
      // from it.
      const float cz = z + w * 0.5f;
      z += w + 1.5f;
      // z has already moved on, so the lot stays empty and the loop still advances. The houses
      // centred at 20.5 and 30.5 are left out here.
      if (side < 0 && cz > 18.f && cz < 32.f) continue;  // the tower's lot
      const float x = side * (10.5f + d * 0.5f);
      B.place(root, "House", kinds[kind], Vec3(x, 0, cz), side < 0 ? -90.f : 90.f);
      B.caster(Vec3(x - d * 0.5f, 0, cz - w * 0.5f), Vec3(x + d * 0.5f, heights[kind], cz + w * 0.5f));
    }
  }
  // The tower: tall, on the left, its shadow lies across the street.
  const Vec3 towerLo(-15.f, 0.f, 22.f), towerHi(-10.5f, 17.f, 27.f);
  {
    MeshBuilder t;
    // The size comes from the same corners as the shadow box, so the tower and its box move
    // together. The probe search also starts from these corners.
    const Vec3 size = towerHi - towerLo;
    t.addBox(size, c.tower, at(Vec3(0, size.y * 0.5f, 0)));
    for (int f = 0; f < 5; ++f)
      for (int i = 0; i < 2; ++i) {
        t.addBox(Vec3(0.08f, 1.4f, 1.3f), c.trim, at(Vec3(size.x * 0.5f + 0.02f, 2.f + f * 3.2f, -1.2f + i * 2.4f)));
        t.addBox(Vec3(0.08f, 1.15f, 1.05f), c.glass, at(Vec3(size.x * 0.5f + 0.05f, 2.f + f * 3.2f, -1.2f + i * 2.4f)));
      }
    t.addBox(Vec3(size.x + 0.4f, 0.6f, size.z + 0.4f), c.roofB, at(Vec3(0, size.y + 0.3f, 0)));
    // The midpoint's height is multiplied by 0 because the mesh already stands on y = 0.
    B.place(root, "Tower", t.build(), (towerLo + towerHi) * 0.5f * Vec3(1, 0, 1));
    // The top corner is raised by 0.6 and widened by 0.2 to take in the roof slab, which lengthens
    // the shadow.
    B.caster(towerLo, towerHi + Vec3(0.2f, 0.6f, 0.2f));
  }

  // --- props: parked cars, lamp posts, barrels, cones, crates, trees.
  auto carR = carMesh(c, c.carRed), carB = carMesh(c, c.carBlue);
  const Vec3 cars[] = {{5.2f, 0, 40.f}, {-5.2f, 0, 55.f}, {5.2f, 0, 72.f}, {-5.2f, 0, 95.f}};
  for (int i = 0; i < 4; ++i) {
    B.place(root, "Car", i % 2 ? carB : carR, cars[i], i % 2 ? 180.f : 3.f);
    // The box is not turned with the car; the 3 degrees of the red ones are small enough to leave
    // out.
    B.caster(cars[i] - Vec3(1.f, 0, 2.2f), cars[i] + Vec3(1.f, 1.6f, 2.2f));
  }
  {
    MeshBuilder lamp;
    lamp.addCylinder(0.1f, 5.f, c.metal, at(Vec3(0, 2.5f, 0)), 6, 0.07f);
    lamp.addBox(Vec3(1.3f, 0.1f, 0.1f), c.metal, at(Vec3(-0.6f, 4.95f, 0)));
    auto post = lamp.build();
    MeshBuilder headB;
    headB.addBox(Vec3(0.5f, 0.18f, 0.3f), hex("#ffd98a"), Mat4(1.f));
    auto lampHead = headB.build();
    for (float z = 6.f; z < 150.f; z += 22.f)
      for (int side = -1; side <= 1; side += 2) {
        // The lamp arm points to -X, which is the street for posts on the right, so posts on the
        // left are turned round. Those on the right are also shifted by 11, half the spacing, to
        // alternate with the left.
        Node* p = B.place(root, "LampPost", post, Vec3(side * 7.6f, 0, z + (side > 0 ? 11.f : 0.f)), side > 0 ? 0.f : 180.f);
        Node* h = B.place(*p, "Lamp", lampHead, Vec3(-1.2f, 4.85f, 0));
        h->getComponent<engine::MeshRenderer>()->setEmissive(0.6f);
      }
  }
  {
    MeshBuilder barrel;
    barrel.addCylinder(0.32f, 0.9f, c.barrel, at(Vec3(0, 0.45f, 0)), 10);
    barrel.addCylinder(0.33f, 0.14f, c.hazard, at(Vec3(0, 0.6f, 0)), 10);
    auto bm = barrel.build();
    MeshBuilder cone;
    cone.addBox(Vec3(0.45f, 0.05f, 0.45f), c.cone, at(Vec3(0, 0.025f, 0)));
    cone.addCone(0.2f, 0.7f, c.cone, at(Vec3(0, 0.4f, 0)), 8);
    cone.addCylinder(0.13f, 0.1f, c.marking, at(Vec3(0, 0.45f, 0)), 8, 0.11f);
    auto cm = cone.build();
    MeshBuilder crate;
    crate.addBox(Vec3(0.9f), c.crate, at(Vec3(0, 0.45f, 0)));
    crate.addBox(Vec3(0.95f, 0.12f, 0.95f), hex("#6e5236"), at(Vec3(0, 0.7f, 0)));
    auto crm = crate.build();
    B.place(root, "Barrel", bm, Vec3(-6.f, 0.15f, 34.f));
    B.place(root, "Barrel", bm, Vec3(-6.5f, 0.15f, 34.7f));
    B.place(root, "Barrel", bm, Vec3(-3.f, 0.f, 12.f));  // the burning one
    for (int i = 0; i < 5; ++i) B.place(root, "Cone", cm, Vec3(-1.5f + i * 0.9f, 0.f, 62.f + (i % 2) * 0.3f));
    B.place(root, "Crate", crm, Vec3(8.3f, 0.15f, 30.f), 12.f);
    B.place(root, "Crate", crm, Vec3(8.6f, 0.15f, 31.1f), -8.f);
    // The third crate rests on the other two: 0.15 for the sidewalk plus 0.9 for a crate.
    B.place(root, "Crate", crm, Vec3(8.4f, 1.05f, 30.5f), 30.f);
    MeshBuilder tree;
    tree.addCylinder(0.18f, 2.2f, c.trunk, at(Vec3(0, 1.1f, 0)), 6);
    tree.addCone(1.6f, 2.6f, c.leaves, at(Vec3(0, 3.0f, 0)), 7);
    tree.addCone(1.2f, 2.2f, c.leaves, at(Vec3(0, 4.3f, 0)), 7);
    auto tm = tree.build();
    // The trees begin about 144 from the camera, where the fog has covered some 94 percent, and
    // the later ones are beyond its end.
    for (float z = 120.f; z < 200.f; z += 9.f) {
      B.place(root, "Tree", tm, Vec3(-3.5f, 0, z));
      B.place(root, "Tree", tm, Vec3(3.5f, 0, z + 4.f));
    }
  }

  // --- figures: a few zombies shambling towards the camera, refugees running away.
  const float seeds[] = {0.1f, 0.7f, 0.4f, 0.9f, 0.25f, 0.55f};
  const Vec3 zpos[] = {{-1.5f, 0, 17.f}, {1.2f, 0, 19.f}, {3.f, 0, 27.f}, {-0.5f, 0, 33.f}, {2.f, 0, 45.f}, {-3.f, 0, 50.f}};
  // A yaw of 180 faces the camera, and the seed turns the figure up to 20 degrees either way: 0.1
  // gives 164 and 0.9 gives 196.
  for (int i = 0; i < 6; ++i) figure(B, root, "Zombie", zpos[i], 180.f + (seeds[i] - 0.5f) * 40.f, true, seeds[i]);
  figure(B, root, "Refugee", Vec3(-1.f, 0, 9.f), 200.f, false, 0.3f);
  figure(B, root, "Refugee", Vec3(1.5f, 0, 8.f), 160.f, false, 0.8f);

  // --- two identical signs, near and deep in the fog; their lit face looks at the street (-X).
  {
    MeshBuilder s;
    s.addBox(Vec3(0.15f, 2.2f, 0.15f), c.metal, at(Vec3(0.2f, 1.1f, 0)));
    s.addBox(Vec3(0.2f, 2.4f, 3.2f), c.sign, at(Vec3(0, 3.2f, 0)));
    auto sm = s.build();
    B.place(root, "SignNear", sm, Vec3(8.8f, 0.15f, 4.f));
    B.place(root, "SignFar", sm, Vec3(8.8f, 0.15f, 116.f));
    // The board's street face is at x = 8.7 and its centre at y = 0.15 + 3.2. The probe sits 0.01
    // in front of that face. Both signs differ only in z, so fog is the main difference between
    // them.
    scene.probes.nearSign = Vec3(8.69f, 3.35f, 4.f);
    scene.probes.farSign = Vec3(8.69f, 3.35f, 116.f);
  }

  // --- the culled box: right in view, but on a layer the main camera does not draw.
  {
    MeshBuilder h;
    h.addBox(Vec3(2.f), c.hidden, Mat4(1.f));
    Node* n = B.place(root, "Hidden", h.build(), Vec3(0.5f, 3.f, 10.f), 20.f, kHiddenLayer);
    // Unlit and nearer than the fog's start, the box would show its plain colour if it were drawn,
    // which makes it easy to recognise.
    n->getComponent<engine::MeshRenderer>()->setUnlit(true);
    scene.probes.hiddenBox = Vec3(0.5f, 3.f, 10.f);
    scene.probes.hiddenColor = c.hidden;
  }

  // --- effects: fire and smoke over the burning barrel, spawned at scale 0.
  {
    engine::ParticleSystem::Settings fire;
    fire.rate = 70.f;
    fire.lifetime = Vec2(0.5f, 0.9f);
    fire.speed = Vec2(1.2f, 2.2f);
    fire.size = Vec2(0.6f, 0.9f);
    fire.angle = 12.f;
    fire.radius = 0.25f;
    fire.color = hex("#ffb040");
    fire.color2 = hex("#ff6a1a");
    fire.sizeKeyCount = 2;
    fire.sizeOverLife[0] = {0.f, 1.f};
    fire.sizeOverLife[1] = {1.f, 0.3f};
    fire.colorKeyCount = 3;
    // Alpha starts and ends at 0, so flames fade in and out instead of popping. The smoke's keys
    // do the same.
    fire.colorOverLife[0] = {0.f, Vec4(1.f, 1.f, 1.f, 0.f)};
    fire.colorOverLife[1] = {0.15f, Vec4(1.f, 1.f, 1.f, 1.f)};
    fire.colorOverLife[2] = {1.f, Vec4(1.f, 0.5f, 0.3f, 0.f)};
    fire.blend = engine::BlendMode::Additive;
    // The limit is above what the rate can keep alive: 70 a second for at most 0.9 s is 63. For
    // smoke it is 14 times 3.5, or 49, against 80.
    fire.maxParticles = 120;
    engine::ParticleSystem::Settings smoke;
    smoke.rate = 14.f;
    smoke.lifetime = Vec2(2.5f, 3.5f);
    smoke.speed = Vec2(1.4f, 2.0f);
    smoke.size = Vec2(0.9f, 1.3f);
    smoke.angle = 10.f;
    smoke.rotation = Vec2(0.f, 360.f);
    smoke.spin = Vec2(-30.f, 30.f);
    smoke.color = hex("#3a3634");
    smoke.color2 = hex("#56504b");
    smoke.sizeKeyCount = 2;
    smoke.sizeOverLife[0] = {0.f, 0.6f};
    smoke.sizeOverLife[1] = {1.f, 2.4f};
    smoke.colorKeyCount = 3;
    smoke.colorOverLife[0] = {0.f, Vec4(1.f, 1.f, 1.f, 0.f)};
    smoke.colorOverLife[1] = {0.2f, Vec4(1.f, 1.f, 1.f, 0.75f)};
    smoke.colorOverLife[2] = {1.f, Vec4(1.f, 1.f, 1.f, 0.f)};
    smoke.texture = engine::BuiltinTexture::Smoke;
    smoke.gravity = -0.02f;
    smoke.maxParticles = 80;
    // The fire starts just above the barrel placed at the same x and z, whose top is at 0.9. The
    // smoke, the glow and the probe are offsets from this point.
    const Vec3 firePos(-3.f, 0.95f, 12.f);
    // Smoke goes in first, so it is effects[0] and the fire is effects[1].
    scene.effects.push_back(effect(root, "Smoke", firePos + Vec3(0, 1.2f, 0), smoke, kFxLayer));
    scene.effects.push_back(effect(root, "Fire", firePos, fire, kFxLayer));
    scene.probes.fire = firePos + Vec3(0, 0.7f, 0);
    Node* glow = root.createChild("FireGlow");
    glow->setLocalPosition(firePos + Vec3(0, 0.6f, 0));
    auto* pl = glow->addComponent<engine::PointLight>();
    pl->setColor(Vec3(1.f, 0.55f, 0.2f));
    pl->setIntensity(1.6f);
    pl->setRange(7.f);
    // Runs the particles for o.prewarm seconds in steps of a sixtieth, so the first picture
    // already shows them. With 0 the effects start empty.
    for (auto* e : scene.effects)
      for (float t = 0.f; t < o.prewarm; t += 1.f / 60.f) e->simulate(1.f / 60.f);
  }

  // --- cameras: the world camera and a gun camera drawn over it.
  {
    Node* camNode = root.createChild("MainCamera");
    camNode->setLocalPosition(kCameraPos);
    camNode->setLocalEulerAngles(Vec3(12.f, 0.f, 0.f));
    scene.mainCamera = camNode->addComponent<engine::Camera>();
    scene.mainCamera->setMain(true);
    scene.mainCamera->setFieldOfView(50.f);
    scene.mainCamera->setFarClip(400.f);
    // The background has the fog's colour, so distant objects fade into the sky without an
    // outline.
    scene.mainCamera->setBackgroundColor(c.fog);
    // Everything is drawn except the hidden box's layer and the gun's. The gun is left to the
    // second camera, which draws that layer alone.
    scene.mainCamera->setCullingMask(~((1u << kHiddenLayer) | (1u << kGunLayer)));
    scene.probes.skyColor = c.fog;

    Node* gunCam = camNode->createChild("GunCamera");
    scene.gunCamera = gunCam->addComponent<engine::Camera>();
    // The higher order makes this camera draw after the main one, and clearing only depth keeps
    // the picture already there.
    scene.gunCamera->setOrder(1);
    scene.gunCamera->setClearMode(engine::CameraClear::Depth);
    scene.gunCamera->setFieldOfView(50.f);
    scene.gunCamera->setNearClip(0.05f);
    scene.gunCamera->setFarClip(10.f);
    scene.gunCamera->setCullingMask(1u << kGunLayer);
    // Sandbags of the firing position, just in front of the camera, and the rifle behind
    // them: the gun camera clears depth, so the rifle still draws over the sandbags.
    MeshBuilder bags;
    // The upper row is shifted by 0.13, half the spacing of 0.26, so its bags lie over the gaps of
    // the lower one.
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < 7; ++i)
        bags.addCapsule(0.075f, 0.32f, row ? hex("#c4b08a") : hex("#b09c78"),
                        at(Vec3(-0.78f + i * 0.26f + row * 0.13f, row * 0.12f, row * 0.03f), Vec3(0, 0, 90)), 8, 2);
    Node* bagNode = B.place(*camNode, "Sandbags", bags.build(), Vec3(0.f, -0.48f, 0.85f));
    bagNode->getComponent<engine::MeshRenderer>()->setEmissive(0.15f);
    // The point is given in camera space, just in front of a bag in the upper row, and turned into
    // world space. Moving the bags means moving it too.
    scene.probes.sandbags = camNode->transformPoint(Vec3(-0.35f, -0.33f, 0.80f));
    MeshBuilder gun;
    gun.addBox(Vec3(0.09f, 0.12f, 0.9f), c.gun, at(Vec3(0, 0, 0.2f)));                     // receiver and barrel
    gun.addCylinder(0.025f, 0.7f, c.gun, at(Vec3(0, 0.02f, 0.9f), Vec3(90, 0, 0)), 8);     // muzzle
    gun.addCylinder(0.05f, 0.42f, c.metal, at(Vec3(0, 0.13f, 0.25f), Vec3(90, 0, 0)), 8);  // scope
    gun.addBox(Vec3(0.07f, 0.18f, 0.1f), c.gun, at(Vec3(0, -0.12f, 0.05f), Vec3(-20, 0, 0)));
    gun.addBox(Vec3(0.08f, 0.16f, 0.4f), c.crate, at(Vec3(0, -0.05f, -0.35f)));  // stock
    Node* g = B.place(*gunCam, "Gun", gun.build(), Vec3(0.3f, -0.5f, 1.25f), 0.f, kGunLayer);
    g->setLocalEulerAngles(Vec3(2.f, -3.f, 0.f));
    // This is read after the rifle has its final angles, since the conversion to world space
    // depends on them.
    scene.probes.gun = g->transformPoint(Vec3(0.f, 0.f, 0.05f));
    scene.probes.gunColor = c.gun;
  }

  // --- probe points on the asphalt, in plain view: one clearly inside the tower's shadow,
  // one clearly in the sun. (If none is found both are the same point and the probe fails.)
  {
    Vec3 shadowed(0.f), lit(0.f);
    bool found = false;
    for (float h = 12.f; h > 6.f && !found; h -= 1.f)
      for (float dz = 0.f; dz < 2.f && !found; dz += 0.5f) {
        // Follow the sun from a point on the tower's street face down to the road.
        const Vec3 q(towerHi.x, h, (towerLo.z + towerHi.z) * 0.5f + dz);
        // Follows the light until it has dropped by q.y, which needs a sun pointing downwards.
        // From x = -10.5, height 12 and z = 24.5 it lands near x = 1.3, z = 22.4.
        Vec3 p = q + sunDir * (q.y / -sunDir.y);
        p.y = 0.02f;  // the asphalt's top
        // Points more than 6 from the middle are too near the kerb, and those closer than 0.8
        // could touch the lane markings. The rest must be in full shadow and visible to the
        // camera.
        if (std::abs(p.x) > 6.f || std::abs(p.x) < 0.8f || !B.clearly(p, sunDir, true) || !B.seen(p, kCameraPos)) continue;
        // The sunlit point keeps the same x and moves towards the camera, 2 to 11.5 away, until it
        // is clear of the shadow. Both points are stored together, so one is never set without the
        // other.
        for (float back = 2.f; back < 12.f && !found; back += 0.5f) {
          const Vec3 l(p.x, 0.02f, p.z - back);
          if (B.clearly(l, sunDir, false) && B.seen(l, kCameraPos)) {
            shadowed = p;
            lit = l;
            found = true;
          }
        }
      }
    scene.probes.shadowedGround = shadowed;
    scene.probes.litGround = found ? lit : shadowed;
  }
  // The share of its own colour the far sign keeps under linear fog. It is about 140.4 from the
  // camera, so (150 - 140.4) / 100 leaves roughly 0.096.
  scene.probes.farSignFogKeep =
      std::clamp((rs.fogEnd - glm::length(scene.probes.farSign - kCameraPos)) / (rs.fogEnd - rs.fogStart), 0.f, 1.f);
  return scene;
}

}  // namespace rendertest
