#include "game/refuge/RefugeSceneBuilder.h"

#include <cmath>
#include <string>

#include <random>
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayer.h"

namespace {

using engine::Mat4;
using engine::MeshBuilder;
using engine::Vec3;
using engine::Vec4;

// The hub's palette: warm lamplight on cold concrete, olive sandbags, rust and steel.
const Vec4 kConcrete{0.50f, 0.49f, 0.47f, 1.f};
const Vec4 kConcreteDark{0.38f, 0.37f, 0.36f, 1.f};
const Vec4 kSandbag{0.60f, 0.54f, 0.38f, 1.f};
const Vec4 kSandbagDark{0.49f, 0.44f, 0.30f, 1.f};
const Vec4 kWood{0.56f, 0.38f, 0.22f, 1.f};
const Vec4 kWoodDark{0.40f, 0.27f, 0.16f, 1.f};
const Vec4 kSteel{0.44f, 0.47f, 0.50f, 1.f};
const Vec4 kSteelDark{0.25f, 0.27f, 0.30f, 1.f};
const Vec4 kRust{0.55f, 0.29f, 0.16f, 1.f};
const Vec4 kGate{0.32f, 0.36f, 0.32f, 1.f};
const Vec4 kBone{0.93f, 0.91f, 0.85f, 1.f};
const Vec4 kInk{0.07f, 0.07f, 0.08f, 1.f};
const Vec4 kPaper{0.88f, 0.82f, 0.66f, 1.f};
const Vec4 kMapGreen{0.47f, 0.62f, 0.42f, 1.f};
const Vec4 kMapBlue{0.42f, 0.58f, 0.74f, 1.f};
const Vec4 kAlarmRed{0.88f, 0.16f, 0.12f, 1.f};
const Vec4 kAmber{1.00f, 0.74f, 0.30f, 1.f};
const Vec4 kHazard{0.95f, 0.78f, 0.15f, 1.f};
const Vec4 kRadio{0.30f, 0.35f, 0.27f, 1.f};
const Vec4 kTown{0.25f, 0.25f, 0.31f, 1.f};
const Vec4 kTownRoof{0.33f, 0.29f, 0.31f, 1.f};
const Vec4 kWindowLit{1.00f, 0.78f, 0.45f, 1.f};
const Vec4 kTarp{0.30f, 0.42f, 0.52f, 1.f};

const int kHubLayer = static_cast<int>(EGameLayer::Refuges);

// The hub's own generator: the same sandbags and skyline every time, and the game's seeded
// generator untouched.
std::mt19937& Rng() {
  static std::mt19937 g(4242);
  return g;
}
float Rand(float a, float b) { return std::uniform_real_distribution<float>(a, b)(Rng()); }

Mat4 At(const Vec3& p, const Vec3& euler = Vec3(0.f), const Vec3& scale = Vec3(1.f)) { return MeshBuilder::placement(p, euler, scale); }

engine::Node* AddMesh(engine::Node& parent, const char* name, const MeshBuilder& b, float emissive = 0.f, bool castShadows = true) {
  engine::Node* n = parent.createChild(name);
  n->setLayer(kHubLayer);
  auto* r = n->addComponent<engine::MeshRenderer>(b.build());
  r->setEmissive(emissive);
  r->setCastShadows(castShadows);
  return n;
}

engine::Node* AddMarker(engine::Node& parent, const char* name, const Vec3& pos) {
  engine::Node* n = parent.createChild(name);
  n->setLayer(kHubLayer);
  n->setLocalPosition(pos);
  return n;
}

// A short wall of staggered sandbags from a to b (on the floor), `rows` high.
void SandbagWall(MeshBuilder& b, Vec3 a, Vec3 c, int rows) {
  const Vec3 d = c - a;
  const float len = glm::length(Vec3(d.x, 0.f, d.z));
  const float yaw = glm::degrees(std::atan2(d.x, d.z)) - 90.f;
  const float bag = 0.72f;
  const int count = std::max(1, static_cast<int>(len / bag));
  for (int row = 0; row < rows; ++row) {
    const float offset = (row % 2) * 0.5f;
    for (int i = 0; i < count - (row % 2); ++i) {
      const float t = (static_cast<float>(i) + 0.5f + offset) / static_cast<float>(count);
      const Vec3 p = a + d * t + Vec3(0.f, 0.15f + 0.26f * row, 0.f);
      const float jitter = Rand(-6.f, 6.f);
      const Vec4& col = ((i + row) % 3 == 0) ? kSandbagDark : kSandbag;
      // A bag lies along its wall: a squashed capsule turned on its side.
      b.addCapsule(0.17f, bag * 0.98f, col, At(p, Vec3(0.f, yaw + jitter, 90.f), Vec3(0.78f, 1.f, 1.15f)), 7, 2);
    }
  }
}

void Crate(MeshBuilder& b, const Vec3& p, float size, float yaw) {
  b.addBox(Vec3(size), kWood, At(p + Vec3(0, size * 0.5f, 0), Vec3(0, yaw, 0)));
  // Dark bands around the crate.
  b.addBox(Vec3(size * 1.02f, size * 0.12f, size * 1.02f), kWoodDark, At(p + Vec3(0, size * 0.2f, 0), Vec3(0, yaw, 0)));
  b.addBox(Vec3(size * 1.02f, size * 0.12f, size * 1.02f), kWoodDark, At(p + Vec3(0, size * 0.8f, 0), Vec3(0, yaw, 0)));
}

void Barrel(MeshBuilder& b, const Vec3& p, const Vec4& color) {
  b.addCylinder(0.32f, 0.95f, color, At(p + Vec3(0, 0.475f, 0)), 10);
  b.addCylinder(0.335f, 0.06f, kSteelDark, At(p + Vec3(0, 0.3f, 0)), 10);
  b.addCylinder(0.335f, 0.06f, kSteelDark, At(p + Vec3(0, 0.7f, 0)), 10);
}

void Floor(engine::Node& root) {
  MeshBuilder b;
  b.addBox(Vec3(18.f, 0.4f, 15.f), kConcrete, At(Vec3(0.f, -0.2f, 1.5f)));
  // Poured slabs with darker seams.
  for (int i = -4; i <= 4; ++i) b.addBox(Vec3(0.05f, 0.02f, 15.f), kConcreteDark, At(Vec3(i * 2.f, 0.005f, 1.5f)));
  for (int j = -3; j <= 4; ++j) b.addBox(Vec3(18.f, 0.02f, 0.05f), kConcreteDark, At(Vec3(0.f, 0.005f, j * 2.f)));
  // Parapets on three sides; the north side holds the gate.
  b.addBox(Vec3(0.4f, 1.1f, 15.f), kConcreteDark, At(Vec3(-8.8f, 0.55f, 1.5f)));
  b.addBox(Vec3(0.4f, 1.1f, 15.f), kConcreteDark, At(Vec3(8.8f, 0.55f, 1.5f)));
  b.addBox(Vec3(18.f, 1.1f, 0.4f), kConcreteDark, At(Vec3(0.f, 0.55f, -5.8f)));
  b.addBox(Vec3(7.0f, 3.4f, 0.5f), kConcrete, At(Vec3(-5.3f, 1.7f, 8.2f)));
  b.addBox(Vec3(7.0f, 3.4f, 0.5f), kConcrete, At(Vec3(5.3f, 1.7f, 8.2f)));
  // Gate pillars and lintel.
  b.addBox(Vec3(0.7f, 4.2f, 0.8f), kConcreteDark, At(Vec3(-1.95f, 2.1f, 8.2f)));
  b.addBox(Vec3(0.7f, 4.2f, 0.8f), kConcreteDark, At(Vec3(1.95f, 2.1f, 8.2f)));
  b.addBox(Vec3(4.6f, 0.6f, 0.9f), kConcreteDark, At(Vec3(0.f, 4.3f, 8.2f)));
  // Hazard stripes on the pillars.
  for (int k = 0; k < 4; ++k) {
    b.addBox(Vec3(0.72f, 0.16f, 0.82f), kHazard, At(Vec3(-1.95f, 0.4f + k * 0.45f, 8.2f), Vec3(0, 0, 25)));
    b.addBox(Vec3(0.72f, 0.16f, 0.82f), kHazard, At(Vec3(1.95f, 0.4f + k * 0.45f, 8.2f), Vec3(0, 0, -25)));
  }
  AddMesh(root, "Floor", b);

  MeshBuilder bags;
  SandbagWall(bags, Vec3(-8.3f, 0.f, -5.3f), Vec3(8.3f, 0.f, -5.3f), 3);
  SandbagWall(bags, Vec3(-8.3f, 0.f, -5.0f), Vec3(-8.3f, 0.f, 7.6f), 3);
  SandbagWall(bags, Vec3(8.3f, 0.f, -5.0f), Vec3(8.3f, 0.f, 7.6f), 3);
  SandbagWall(bags, Vec3(-8.5f, 0.f, 7.6f), Vec3(-2.5f, 0.f, 7.6f), 4);
  SandbagWall(bags, Vec3(2.5f, 0.f, 7.6f), Vec3(8.5f, 0.f, 7.6f), 4);
  AddMesh(root, "Sandbags", bags);
}

// The gate: one heavy steel leaf hinged at its left edge, a bone-white skull painted on it.
void GateAndSkull(engine::Node& root) {
  engine::Node* hinge = AddMarker(root, "Gate", Vec3(-1.6f, 0.f, 8.05f));
  MeshBuilder b;
  b.addBox(Vec3(3.2f, 3.9f, 0.18f), kGate, At(Vec3(1.6f, 1.95f, 0.f)));
  for (int k = 0; k < 3; ++k) b.addBox(Vec3(3.3f, 0.22f, 0.28f), kSteelDark, At(Vec3(1.6f, 0.5f + k * 1.45f, -0.02f)));
  b.addBox(Vec3(0.2f, 3.9f, 0.26f), kSteelDark, At(Vec3(0.1f, 1.95f, -0.02f)));
  b.addBox(Vec3(0.2f, 3.9f, 0.26f), kSteelDark, At(Vec3(3.1f, 1.95f, -0.02f)));
  for (int k = 0; k < 6; ++k) b.addBox(Vec3(0.12f, 0.5f, 0.04f), kRust, At(Vec3(0.4f + k * 0.5f, 0.25f, -0.1f)));
  AddMesh(*hinge, "GateLeaf", b);

  // The skull faces the room (towards -Z).
  MeshBuilder s;
  const Vec3 c(1.6f, 2.15f, -0.13f);
  s.addCylinder(0.62f, 0.04f, kBone, At(c + Vec3(0, 0.12f, 0), Vec3(90, 0, 0)), 16);
  s.addBox(Vec3(0.7f, 0.42f, 0.04f), kBone, At(c + Vec3(0, -0.45f, 0)));
  s.addCylinder(0.17f, 0.05f, kInk, At(c + Vec3(-0.24f, 0.05f, -0.02f), Vec3(90, 0, 0)), 10);
  s.addCylinder(0.17f, 0.05f, kInk, At(c + Vec3(0.24f, 0.05f, -0.02f), Vec3(90, 0, 0)), 10);
  s.addTriangle(c + Vec3(0, -0.12f, -0.05f), c + Vec3(0.08f, -0.3f, -0.05f), c + Vec3(-0.08f, -0.3f, -0.05f), kInk);
  for (int t = -2; t <= 2; ++t) s.addBox(Vec3(0.03f, 0.22f, 0.05f), kInk, At(c + Vec3(t * 0.12f, -0.5f, -0.02f)));
  // Crossed bones behind it.
  s.addBox(Vec3(2.1f, 0.16f, 0.03f), kBone, At(c + Vec3(0, -0.2f, 0.03f), Vec3(0, 0, 32)));
  s.addBox(Vec3(2.1f, 0.16f, 0.03f), kBone, At(c + Vec3(0, -0.2f, 0.03f), Vec3(0, 0, -32)));
  AddMesh(*hinge, "SkullPaint", s, 0.05f, false);
  AddMarker(root, "Skull", Vec3(0.f, 2.0f, 8.f));
}

// Lobby: a map board, a radio table and a generator by the gate.
void Lobby(engine::Node& root) {
  MeshBuilder b;
  // Map board on two posts.
  b.addBox(Vec3(0.1f, 2.6f, 0.1f), kWoodDark, At(Vec3(3.0f, 1.3f, 7.6f)));
  b.addBox(Vec3(0.1f, 2.6f, 0.1f), kWoodDark, At(Vec3(5.6f, 1.3f, 7.6f)));
  b.addBox(Vec3(2.8f, 1.5f, 0.06f), kWood, At(Vec3(4.3f, 1.9f, 7.55f)));
  b.addBox(Vec3(1.3f, 0.9f, 0.02f), kPaper, At(Vec3(3.75f, 2.0f, 7.5f), Vec3(0, 0, 3)));
  b.addBox(Vec3(0.5f, 0.35f, 0.02f), kMapGreen, At(Vec3(3.6f, 2.1f, 7.48f), Vec3(0, 0, 3)));
  b.addBox(Vec3(0.4f, 0.2f, 0.02f), kMapBlue, At(Vec3(4.0f, 1.8f, 7.48f), Vec3(0, 0, 3)));
  b.addBox(Vec3(0.9f, 0.7f, 0.02f), kPaper, At(Vec3(4.95f, 1.75f, 7.5f), Vec3(0, 0, -4)));
  for (int k = 0; k < 5; ++k) b.addSphere(0.035f, kAlarmRed, At(Vec3(3.3f + k * 0.38f, 2.2f - (k % 2) * 0.35f, 7.45f)), 6, 4);
  // Radio table.
  b.addBox(Vec3(1.8f, 0.08f, 0.8f), kWood, At(Vec3(-4.4f, 0.9f, 6.9f)));
  for (float x : {-5.2f, -3.6f})
    for (float z : {6.6f, 7.2f}) b.addBox(Vec3(0.08f, 0.9f, 0.08f), kWoodDark, At(Vec3(x, 0.45f, z)));
  b.addBox(Vec3(0.7f, 0.42f, 0.4f), kRadio, At(Vec3(-4.7f, 1.15f, 7.0f)));
  b.addBox(Vec3(0.5f, 0.12f, 0.02f), kInk, At(Vec3(-4.7f, 1.22f, 6.79f)));
  for (int k = 0; k < 3; ++k) b.addCylinder(0.04f, 0.05f, kSteel, At(Vec3(-4.9f + k * 0.2f, 1.04f, 6.78f), Vec3(90, 0, 0)), 8);
  b.addCylinder(0.012f, 1.3f, kSteel, At(Vec3(-4.45f, 1.95f, 7.1f), Vec3(0, 0, -8)), 4);
  b.addBox(Vec3(0.45f, 0.3f, 0.3f), kSteelDark, At(Vec3(-3.9f, 1.09f, 6.95f)));
  // Generator with cooling fins.
  b.addBox(Vec3(1.0f, 0.7f, 0.6f), kRust, At(Vec3(-6.9f, 0.35f, 6.6f)));
  for (int k = 0; k < 5; ++k) b.addBox(Vec3(0.04f, 0.5f, 0.62f), kSteelDark, At(Vec3(-7.25f + k * 0.16f, 0.38f, 6.6f)));
  Barrel(b, Vec3(-7.6f, 0.f, 5.4f), kRust);
  Barrel(b, Vec3(7.3f, 0.f, 6.6f), Vec4(0.85f, 0.42f, 0.12f, 1.f));
  Crate(b, Vec3(6.2f, 0.f, 6.7f), 0.8f, 12.f);
  AddMesh(root, "LobbyProps", b);

  // Red warning lamps either side of the gate glow in the dusk.
  MeshBuilder lamps;
  lamps.addSphere(0.14f, kAlarmRed, At(Vec3(-1.95f, 4.0f, 7.75f)), 8, 5);
  lamps.addSphere(0.14f, kAlarmRed, At(Vec3(1.95f, 4.0f, 7.75f)), 8, 5);
  AddMesh(root, "GateLamps", lamps, 0.9f, false);

  // The stage number board over the gate.
  engine::Node* board = AddMarker(root, "MissionBoard", Vec3(0.f, 4.3f, 7.7f));
  MeshBuilder bb;
  bb.addBox(Vec3(1.6f, 0.5f, 0.06f), kInk, At(Vec3(0.f)));
  bb.addBox(Vec3(1.7f, 0.06f, 0.08f), kSteel, At(Vec3(0.f, 0.28f, 0.f)));
  bb.addBox(Vec3(1.7f, 0.06f, 0.08f), kSteel, At(Vec3(0.f, -0.28f, 0.f)));
  AddMesh(*board, "Plate", bb, 0.f, false);
}

// Weapon room: a workbench with a pegboard, ammunition crates and a rifle stand.
void WeaponRoom(engine::Node& root) {
  MeshBuilder b;
  b.addBox(Vec3(1.2f, 0.08f, 2.6f), kWood, At(Vec3(6.4f, 0.95f, 2.0f)));
  for (float x : {5.9f, 6.9f})
    for (float z : {0.9f, 3.1f}) b.addBox(Vec3(0.08f, 0.95f, 0.08f), kWoodDark, At(Vec3(x, 0.475f, z)));
  b.addBox(Vec3(0.06f, 1.4f, 2.8f), kWoodDark, At(Vec3(7.1f, 1.75f, 2.0f)));
  // Tools on the pegboard.
  b.addBox(Vec3(0.04f, 0.5f, 0.08f), kSteel, At(Vec3(7.05f, 1.9f, 1.0f), Vec3(0, 0, 0)));
  b.addBox(Vec3(0.04f, 0.1f, 0.3f), kSteelDark, At(Vec3(7.05f, 2.15f, 1.0f)));
  b.addBox(Vec3(0.04f, 0.4f, 0.06f), kAlarmRed, At(Vec3(7.05f, 1.8f, 1.5f), Vec3(30, 0, 0)));
  b.addCylinder(0.12f, 0.04f, kSteel, At(Vec3(7.03f, 2.05f, 2.9f), Vec3(0, 0, 90)), 10);
  // Rifle stand.
  b.addBox(Vec3(0.5f, 0.05f, 0.3f), kSteelDark, At(Vec3(6.2f, 1.01f, 2.0f)));
  b.addBox(Vec3(0.05f, 0.3f, 0.05f), kSteelDark, At(Vec3(6.2f, 1.15f, 1.6f)));
  b.addBox(Vec3(0.05f, 0.3f, 0.05f), kSteelDark, At(Vec3(6.2f, 1.15f, 2.4f)));
  Crate(b, Vec3(6.4f, 0.f, -0.4f), 0.7f, -8.f);
  Crate(b, Vec3(6.5f, 0.7f, -0.35f), 0.55f, 20.f);
  Crate(b, Vec3(7.5f, 0.f, 4.2f), 0.8f, 5.f);
  // A blue tarp over a stack of cases.
  b.addBox(Vec3(1.4f, 0.6f, 1.0f), kTarp, At(Vec3(5.9f, 0.3f, -2.6f), Vec3(0, 15, 0)));
  b.addWedge(Vec3(1.4f, 0.3f, 1.0f), kTarp, At(Vec3(5.9f, 0.75f, -2.6f), Vec3(0, 15, 0)));
  AddMesh(root, "Workbench", b);
  engine::Node* stand = AddMarker(root, "WeaponMode", Vec3(6.2f, 1.35f, 2.0f));
  stand->setLayer(static_cast<int>(EGameLayer::RefugeWeapon));
  stand->setLocalEulerAngles(Vec3(0.f, -90.f, 0.f));
}

// Creatures room: a steel cage with a warning sign.
void CreaturesRoom(engine::Node& root) {
  MeshBuilder b;
  const Vec3 c(-6.0f, 0.f, 2.4f);
  b.addBox(Vec3(2.6f, 0.1f, 2.6f), kSteelDark, At(c + Vec3(0, 0.05f, 0)));
  b.addBox(Vec3(2.6f, 0.1f, 2.6f), kSteelDark, At(c + Vec3(0, 2.6f, 0)));
  for (int k = 0; k <= 8; ++k) {
    const float t = -1.25f + k * (2.5f / 8.f);
    b.addCylinder(0.03f, 2.5f, kSteel, At(c + Vec3(t, 1.33f, -1.25f)), 6);
    b.addCylinder(0.03f, 2.5f, kSteel, At(c + Vec3(t, 1.33f, 1.25f)), 6);
    b.addCylinder(0.03f, 2.5f, kSteel, At(c + Vec3(-1.25f, 1.33f, t)), 6);
    b.addCylinder(0.03f, 2.5f, kSteel, At(c + Vec3(1.25f, 1.33f, t)), 6);
  }
  for (float y : {0.7f, 1.9f}) {
    b.addBox(Vec3(2.6f, 0.06f, 0.06f), kSteelDark, At(c + Vec3(0, y, -1.25f)));
    b.addBox(Vec3(2.6f, 0.06f, 0.06f), kSteelDark, At(c + Vec3(0, y, 1.25f)));
    b.addBox(Vec3(0.06f, 0.06f, 2.6f), kSteelDark, At(c + Vec3(1.25f, y, 0)));
    b.addBox(Vec3(0.06f, 0.06f, 2.6f), kSteelDark, At(c + Vec3(-1.25f, y, 0)));
  }
  // Hazard sign on the cage front.
  b.addBox(Vec3(0.05f, 0.45f, 0.7f), kHazard, At(c + Vec3(1.3f, 1.4f, 0.f)));
  for (int k = 0; k < 3; ++k) b.addBox(Vec3(0.06f, 0.07f, 0.72f), kInk, At(c + Vec3(1.31f, 1.25f + k * 0.15f, 0.f), Vec3(30, 0, 0)));
  Barrel(b, Vec3(-7.8f, 0.f, -0.4f), kSteel);
  Crate(b, Vec3(-6.2f, 0.f, -1.3f), 0.75f, 30.f);
  AddMesh(root, "Cage", b);
  engine::Node* z = AddMarker(root, "ZombieRoot", c + Vec3(0.f, 0.1f, 0.f));
  z->setLayer(static_cast<int>(EGameLayer::RefugeZombie));
  z->setLocalEulerAngles(Vec3(0.f, 118.f, 0.f));
}

// String lights over the roof and the town below, lit windows fading into the fog.
void LightsAndTown(engine::Node& root) {
  MeshBuilder wires, bulbs;
  const Vec3 poles[] = {{-7.8f, 3.2f, -4.8f}, {7.8f, 3.2f, -4.8f}, {7.8f, 3.2f, 7.0f}, {-7.8f, 3.2f, 7.0f}};
  for (const Vec3& p : poles) wires.addCylinder(0.05f, 3.2f, kSteelDark, At(Vec3(p.x, 1.6f, p.z)), 6);
  for (int side = 0; side < 4; ++side) {
    const Vec3 a = poles[side], c = poles[(side + 1) % 4];
    for (int k = 0; k <= 12; ++k) {
      const float t = k / 12.f;
      Vec3 p = a + (c - a) * t;
      p.y -= std::sin(t * 3.14159f) * 0.45f;  // the wire sags between poles
      bulbs.addSphere(0.07f, kAmber, At(p), 6, 4);
    }
  }
  AddMesh(root, "LightPoles", wires);
  AddMesh(root, "Bulbs", bulbs, 1.0f, false);

  MeshBuilder town, windows;
  for (int i = 0; i < 34; ++i) {
    const float ang = Rand(-80.f, 80.f);
    const float dist = Rand(22.f, 70.f);
    const float w = Rand(6.f, 14.f), d = Rand(6.f, 12.f);
    const float h = Rand(4.f, 18.f);
    const Vec3 base(std::sin(glm::radians(ang)) * dist, -16.f, 8.f + std::cos(glm::radians(ang)) * dist);
    const float yaw = Rand(-20.f, 20.f);
    town.addBox(Vec3(w, h, d), kTown, At(base + Vec3(0, h * 0.5f, 0), Vec3(0, yaw, 0)));
    town.addBox(Vec3(w * 1.02f, 0.4f, d * 1.02f), kTownRoof, At(base + Vec3(0, h, 0), Vec3(0, yaw, 0)));
    const Mat4 face = At(base, Vec3(0, yaw, 0));
    for (int row = 1; row < static_cast<int>(h / 2.5f); ++row)
      for (int col = 0; col < static_cast<int>(w / 2.f); ++col)
        if (Rand(0.f, 1.f) < 0.28f)
          windows.addBox(Vec3(0.8f, 1.0f, 0.05f), kWindowLit, face * At(Vec3(-w * 0.5f + 1.f + col * 2.f, row * 2.5f, -d * 0.5f - 0.05f)));
  }
  AddMesh(root, "Town", town, 0.f, false);
  AddMesh(root, "TownWindows", windows, 0.85f, false);
}

// Seven-segment digits, in the lamp amber of the board.
void Digit(MeshBuilder& b, int digit, const Vec3& at) {
  static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const float w = 0.2f, h = 0.15f, t = 0.045f;
  const Vec3 seg[7][2] = {
      {{0, 2 * h, 0}, {w, t, t}},       {{w / 2, h * 1.5f, 0}, {t, h, t}}, {{w / 2, h * 0.5f, 0}, {t, h, t}},
      {{0, 0, 0}, {w, t, t}},           {{-w / 2, h * 0.5f, 0}, {t, h, t}}, {{-w / 2, h * 1.5f, 0}, {t, h, t}},
      {{0, h, 0}, {w, t, t}},
  };
  for (int s = 0; s < 7; ++s)
    if (kSegments[digit] & (1 << s)) b.addBox(seg[s][1], kAmber, At(at + seg[s][0] - Vec3(0, h, 0)));
}

}  // namespace

void RefugeSceneBuilder::Build(engine::Node& root) {
  Rng().seed(4242);
  Floor(root);
  GateAndSkull(root);
  Lobby(root);
  WeaponRoom(root);
  CreaturesRoom(root);
  LightsAndTown(root);
  // Standing places (eye height) and what each room looks at.
  AddMarker(root, "PosRefuges", Vec3(0.f, 1.75f, -1.2f));
  AddMarker(root, "LookRefuges", Vec3(0.f, 2.2f, 8.f));
  AddMarker(root, "PosLobby", Vec3(0.f, 1.75f, 0.2f));
  AddMarker(root, "LookLobby", Vec3(0.6f, 2.1f, 8.f));
  AddMarker(root, "PosWeapon", Vec3(3.8f, 1.7f, 1.6f));
  AddMarker(root, "LookWeapon", Vec3(6.2f, 1.2f, 2.0f));
  AddMarker(root, "PosCreatures", Vec3(-3.6f, 1.75f, 1.2f));
  AddMarker(root, "LookCreatures", Vec3(-6.0f, 1.3f, 2.4f));
}

void RefugeSceneBuilder::SetBoardNumber(engine::Node& board, int number) {
  if (engine::Node* old = board.find("Digits")) old->detach().reset();
  if (number < 0) number = 0;
  if (number > 999) number = 999;
  const std::string text = std::to_string(number);
  MeshBuilder b;
  const float pitch = 0.32f;
  const float start = -pitch * (static_cast<float>(text.size()) - 1.f) * 0.5f;
  for (size_t i = 0; i < text.size(); ++i) Digit(b, text[i] - '0', Vec3(start + pitch * static_cast<float>(i), 0.f, -0.05f));
  AddMesh(board, "Digits", b, 1.0f, false);
}
