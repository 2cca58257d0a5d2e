// The shipped battle scenes: each builds from its layout, and its anchors are usable by the
// stages written against them: on the navigation mesh, reachable from each other, the births
// 30 to 200 units from the firing position and inside its view limits, exits on the ground in
// front of a door, the assault rifle's markers on the ground beside the low post.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/stage/GameEnvironment.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/StageComponentTypes.h"

namespace {

using engine::Vec3;

// Each tag picks the layout under Scenes/ and also becomes the suffix of its test's name, so it
// must keep to letters, digits and underscores.
const char* const kScenes[] = {"S1", "Gas", "S3", "S4", "S5", "Repairs", "Dock"};

class SceneContent : public ::testing::TestWithParam<const char*> {
 protected:
  // Component types and the content folder have to be set before a layout is loaded and built,
  // since layouts name their components by type and are found under that folder.
  void SetUp() override {
    engine::registerRenderComponents();
    RegisterStageComponentTypes();
    engine::Template::setContentDir(HIGHGROUND_CONTENT_DIR);
  }
};

// Yaw (0 = +Z, towards +X positive) and pitch (positive looks down) from a to b, degrees.
void Bearing(const Vec3& a, const Vec3& b, float& yaw, float& pitch) {
  const Vec3 d = b - a;
  // From the origin to (10, -10, 0) the yaw is atan2(10, 0) = 90 degrees and the pitch atan2(10,
  // 10) = 45, looking down.
  yaw = glm::degrees(std::atan2(d.x, d.z));
  pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}

TEST_P(SceneContent, AnchorsLieOnTheNavigationMeshAndReachEachOther) {
  const std::string tag = GetParam();
  SceneLayout::ClearCache();
  auto layout = SceneLayout::Load("Scenes/" + tag);
  ASSERT_TRUE(layout) << tag;
  engine::Node root(tag);
  engine::NavMeshInput input;
  // Building the nodes also fills input with the geometry the navigation mesh is then made from,
  // so it must come first.
  layout->Build(root, &input);
  auto nav = engine::NavMeshBuilder::build(input, layout->NavSettings());
  ASSERT_TRUE(nav.mesh) << tag << ": " << nav.error;
  EXPECT_FALSE(GameEnvironment::IsEmpty(layout->Environment())) << tag << " has no mood of its own";

  // A kind the layout lacks reads as 0 from the map, so it fails its count below.
  std::map<std::string, int> kinds;
  for (const SceneAnchor& a : layout->Anchors()) ++kinds[a.kind];
  EXPECT_EQ(kinds["Player"], 1) << tag;
  EXPECT_EQ(kinds["PlayerLow"], 1) << tag;
  EXPECT_EQ(kinds["Attack"], 4) << tag;
  EXPECT_GE(kinds["Birth"], 10) << tag;
  EXPECT_GE(kinds["Patrol"], 5) << tag;
  EXPECT_GE(kinds["Exit"], 1) << tag;
  EXPECT_GE(kinds["Refugee"], 4) << tag;
  EXPECT_GE(kinds["Item"], 6) << tag;
  EXPECT_GE(kinds["Spawn"], 3) << tag;

  const SceneAnchor* player = layout->FindAnchor("Player");
  const SceneAnchor* low = layout->FindAnchor("PlayerLow");
  ASSERT_TRUE(player && low);
  const Vec3 hub = layout->FindAnchor("Birth1")->position;
  // Birth1, snapped to the mesh, is the start of every path below. Reaching each anchor from this
  // one point stands for reaching them from each other, without trying every pair.
  Vec3 onHub;
  ASSERT_TRUE(nav.mesh->nearestPoint(hub, 1.f, onHub)) << tag << ": Birth1 is off the mesh";
  for (const SceneAnchor& a : layout->Anchors()) {
    // The two firing posts need not be on the mesh, so they are left out.
    if (a.kind == "Player" || a.kind == "PlayerLow") continue;
    Vec3 p;
    const bool on = nav.mesh->nearestPoint(a.position, 1.f, p);
    EXPECT_TRUE(on) << tag << ": " << a.name << " at " << a.position.x << "," << a.position.z << " is off the mesh";
    if (!on) continue;
    // The nearest point may lie above or below the anchor, so its height is checked separately.
    EXPECT_LT(std::abs(p.y - a.position.y), 0.6f) << tag << ": " << a.name << " is not on the ground";
    engine::NavPath path;
    // Finding a path is not enough: one that is not complete stops short of the anchor.
    EXPECT_TRUE(nav.mesh->findPath(onHub, p, path) && path.complete) << tag << ": " << a.name << " cannot be reached from Birth1";
    if (a.kind == "Birth") {
      // The distance includes height: 24 units along the ground and 18 down make 30.
      const float d = glm::length(a.position - player->position);
      EXPECT_GE(d, 30.f) << tag << ": " << a.name << " is too near the post";
      EXPECT_LE(d, 200.f) << tag << ": " << a.name << " is too far from the post";
      float yaw, pitch;
      Bearing(player->position, a.position, yaw, pitch);
      // Births keep 5 degrees clear of the side limits: a view from -60 to 60 accepts -55 to 55.
      // Pitch has no such margin, and as positive looks down, Up is the smaller number.
      EXPECT_GE(yaw, player->limits.Left + 5.f) << tag << ": " << a.name << " is left of the view";
      EXPECT_LE(yaw, player->limits.Right - 5.f) << tag << ": " << a.name << " is right of the view";
      EXPECT_GE(pitch, player->limits.Up) << tag << ": " << a.name;
      EXPECT_LE(pitch, player->limits.Down) << tag << ": " << a.name << " is below the view";
    }
    if (a.kind == "Attack") {
      // Height is dropped, so only the distance along the ground counts: an offset of (2.4, 3.2)
      // gives the 4 units wanted.
      const Vec3 flat(a.position.x - low->position.x, 0.f, a.position.z - low->position.z);
      EXPECT_NEAR(glm::length(flat), 4.f, 0.1f) << tag << ": " << a.name;
    }
    if (a.kind == "Exit") {
      EXPECT_GT(a.door.y, a.position.y) << tag << ": " << a.name << "'s door is not above its ground point";
      const Vec3 flat(a.door.x - a.position.x, 0.f, a.door.z - a.position.z);
      EXPECT_LT(glm::length(flat), 3.f) << tag << ": " << a.name << "'s ground point is not at its door";
      // The door is on a facade: just behind it is not walkable.
      const Vec3 inside = a.door + glm::normalize(Vec3(a.door.x - a.position.x, 0.f, a.door.z - a.position.z)) * 1.5f;
      Vec3 q;
      // The probe is made at ground height with a small radius, so that the walkable street before
      // the door is not found instead.
      EXPECT_FALSE(nav.mesh->nearestPoint(Vec3(inside.x, a.position.y, inside.z), 0.3f, q))
          << tag << ": " << a.name << " has no building behind it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneContent, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
