#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/nav/NavMeshBuilder.h"

namespace {

using engine::NavBuildSettings;
using engine::NavMeshBuilder;
using engine::NavMeshInput;
using engine::NavPath;
using engine::Vec3;

// A 40 × 40 yard with a closed 10 × 10 building in the middle.
NavMeshInput yardWithBuilding() {
  NavMeshInput in;
  in.addGround({0, 0, 0}, 40, 40);
  in.addObstacle({0, 3, 0}, {10, 6, 10});
  return in;
}

std::string freshFolder(const std::string& name) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("hg-nav-" + name + "-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(NavMesh, BuildingsAreSolidAndEveryPolygonIsWalkable) {
  auto result = NavMeshBuilder::build(yardWithBuilding());
  ASSERT_TRUE(result.mesh) << result.error;
  EXPECT_FALSE(result.fromCache);
  auto& mesh = *result.mesh;
  EXPECT_GT(mesh.polygonCount(), 0);
  Vec3 p;
  // Open ground is found (the default query filter would reject polygons without flags).
  ASSERT_TRUE(mesh.nearestPoint({-15, 0.5f, 0}, 1.f, p));
  EXPECT_NEAR(p.x, -15.f, 1e-3f);
  EXPECT_NEAR(p.y, 0.f, 0.01f);  // on the ground, not a voxel above it
  // Neither the floor inside the building nor its roof.
  EXPECT_FALSE(mesh.nearestPoint({0, 0, 0}, 2.f, p));
  EXPECT_FALSE(mesh.nearestPoint({0, 6, 0}, 2.f, p));
  // Agents keep their radius from the wall: just outside it, the nearest point is a little away.
  ASSERT_TRUE(mesh.nearestPoint({-5.1f, 0, 0}, 1.f, p));
  EXPECT_LT(p.x, -5.3f);
  EXPECT_FALSE(mesh.nearestPoint({-5.1f, 0, 0}, 0.1f, p));
}

TEST(NavMesh, PathsGoAroundBuildingsAndEndNearUnreachableTargets) {
  NavMeshInput in = yardWithBuilding();
  in.addGround({60, 0, 0}, 10, 10);  // an island nobody can walk to
  auto mesh = NavMeshBuilder::build(in).mesh;
  ASSERT_TRUE(mesh);

  NavPath path;
  ASSERT_TRUE(mesh->findPath({-12, 0, 0}, {12, 0, 0}, path));
  EXPECT_TRUE(path.complete);
  ASSERT_GE(path.corners.size(), 3u);  // it has to turn around a corner
  EXPECT_NEAR(path.corners.front().x, -12.f, 1e-3f);
  EXPECT_NEAR(path.corners.back().x, 12.f, 1e-3f);
  EXPECT_GT(path.length(), 25.f);  // longer than the 24 straight through the building
  for (const Vec3& c : path.corners) EXPECT_FALSE(std::abs(c.x) < 5.f && std::abs(c.z) < 5.f);

  ASSERT_TRUE(mesh->findPath({-12, 0, 0}, {60, 0, 0}, path));
  EXPECT_FALSE(path.complete);
  EXPECT_LT(path.corners.back().x, 20.f);  // the yard's edge nearest the island
  EXPECT_GT(path.corners.back().x, 18.f);

  EXPECT_FALSE(mesh->findPath({-12, 0, 0}, {0, 0, 300}, path));  // no mesh near the target
}

TEST(NavMesh, SecondBuildOfTheSameLayoutReadsTheCache) {
  const std::string dir = freshFolder("cache");
  NavMeshInput in = yardWithBuilding();
  auto first = NavMeshBuilder::build(in, {}, dir);
  ASSERT_TRUE(first.mesh) << first.error;
  EXPECT_FALSE(first.fromCache);
  ASSERT_TRUE(std::filesystem::exists(first.cacheFile));

  auto second = NavMeshBuilder::build(in, {}, dir);
  ASSERT_TRUE(second.mesh);
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.cacheFile, first.cacheFile);
  EXPECT_EQ(second.mesh->tileData(), first.mesh->tileData());

  // Any change of geometry or settings is a different key, built anew.
  NavMeshInput moved = in;
  moved.obstacles[0].centre.x += 1.f;
  NavBuildSettings wider;
  wider.agentRadius = 0.6f;
  for (auto [input, settings] : {std::pair{moved, NavBuildSettings{}}, std::pair{in, wider}}) {
    auto other = NavMeshBuilder::build(input, settings, dir);
    ASSERT_TRUE(other.mesh);
    EXPECT_FALSE(other.fromCache);
    EXPECT_NE(other.cacheFile, first.cacheFile);
  }

  // A damaged cache file is rebuilt, not trusted.
  {
    std::fstream f(first.cacheFile, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(40);
    f.write("garbage!", 8);
  }
  std::filesystem::resize_file(first.cacheFile, std::filesystem::file_size(first.cacheFile) - 3);
  auto repaired = NavMeshBuilder::build(in, {}, dir);
  ASSERT_TRUE(repaired.mesh);
  EXPECT_FALSE(repaired.fromCache);
  auto again = NavMeshBuilder::build(in, {}, dir);
  EXPECT_TRUE(again.fromCache);
  std::filesystem::remove_all(dir);
}

std::string fileText(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void writeText(const std::string& file, const std::string& text) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
}

TEST(NavMesh, TheShippedMeshComesFirstThenTheCacheThenABuild) {
  const std::string shipped = freshFolder("shipped"), cache = freshFolder("visits");
  const NavMeshInput in = yardWithBuilding();
  const auto baked = NavMeshBuilder::build(in, {}, shipped);  // what the build bakes
  ASSERT_TRUE(baked.mesh) << baked.error;
  const std::string good = fileText(baked.cacheFile);

  // A first visit reads the shipped mesh, and the data folder gets nothing.
  auto first = NavMeshBuilder::build(in, {}, cache, shipped);
  ASSERT_TRUE(first.mesh);
  EXPECT_TRUE(first.fromShipped);
  EXPECT_FALSE(first.fromCache);
  EXPECT_EQ(first.cacheFile, baked.cacheFile);
  EXPECT_EQ(first.mesh->tileData(), baked.mesh->tileData());
  EXPECT_FALSE(std::filesystem::exists(cache));

  // A layout the build did not bake is built and cached in the data folder.
  NavMeshInput moved = in;
  moved.obstacles[0].centre.x += 1.f;
  auto other = NavMeshBuilder::build(moved, {}, cache, shipped);
  ASSERT_TRUE(other.mesh);
  EXPECT_FALSE(other.fromShipped);
  EXPECT_FALSE(other.fromCache);
  EXPECT_EQ(std::filesystem::path(other.cacheFile).parent_path(), std::filesystem::path(cache));
  EXPECT_TRUE(NavMeshBuilder::build(moved, {}, cache, shipped).fromCache);

  // A damaged shipped file is never trusted nor repaired: the data folder's cache takes over.
  const std::pair<const char*, std::string> damages[] = {
      {"a byte of the mesh flipped",
       [&] {
         std::string s = good;
         s[s.size() - 40] ^= 0x5a;
         return s;
       }()},
      {"cut short", good.substr(0, good.size() / 2)},
      {"another layout's key",
       [&] {
         std::string s = good;
         s[12] ^= 1;
         return s;
       }()},
  };
  for (const auto& [what, bad] : damages) {
    std::filesystem::remove_all(cache);
    writeText(baked.cacheFile, bad);
    auto built = NavMeshBuilder::build(in, {}, cache, shipped);
    ASSERT_TRUE(built.mesh) << what;
    EXPECT_FALSE(built.fromShipped) << what;
    EXPECT_FALSE(built.fromCache) << what;
    EXPECT_EQ(built.mesh->tileData(), baked.mesh->tileData()) << what;
    auto again = NavMeshBuilder::build(in, {}, cache, shipped);
    EXPECT_TRUE(again.fromCache) << what;
    EXPECT_EQ(fileText(baked.cacheFile), bad) << what << ": the shipped file was written to";
  }
  std::filesystem::remove_all(shipped);
  std::filesystem::remove_all(cache);
}

TEST(NavMesh, ShippedMeshesLieBesideTheContentFolder) {
  const auto base = std::filesystem::path(freshFolder("layout"));
  std::filesystem::create_directories(base / "share/highground/content");
  const std::string expected = (base / "share/highground/NavCache").string();
  EXPECT_EQ(NavMeshBuilder::shippedFolderFor((base / "share/highground/content").string()), expected);
  EXPECT_EQ(NavMeshBuilder::shippedFolderFor((base / "share/highground/content/").string()), expected);
  // The checkout's content is served by the build tree's meshes: nothing is baked into the sources.
  const std::string checkout = NavMeshBuilder::shippedFolderFor(HIGHGROUND_CONTENT_DIR);
  EXPECT_NE(std::filesystem::path(checkout), std::filesystem::path(HIGHGROUND_CONTENT_DIR).parent_path() / "NavCache");
  EXPECT_TRUE(std::filesystem::is_directory(checkout)) << checkout;
  std::filesystem::remove_all(base);
}

TEST(NavMesh, RotatedObstaclesAndEitherWindingOfGround) {
  NavMeshInput in;
  // Ground given clockwise from above, the other way round from addGround.
  in.addQuad({-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20});
  // Turned 45 degrees (+z towards +x), a wall 16 long lies along the diagonal x = -z.
  in.addObstacle({0, 2, 0}, {16, 4, 2}, 45.f);
  auto mesh = NavMeshBuilder::build(in).mesh;
  ASSERT_TRUE(mesh);
  Vec3 p;
  EXPECT_FALSE(mesh->nearestPoint({4, 0, -4}, 0.5f, p));  // on the wall
  EXPECT_FALSE(mesh->nearestPoint({-5, 0, 5}, 0.5f, p));
  EXPECT_TRUE(mesh->nearestPoint({4, 0, 4}, 0.5f, p));  // beside it
  EXPECT_TRUE(mesh->nearestPoint({10, 0, 10}, 0.5f, p));
}

TEST(NavMesh, HeightsLieOnTheGroundOnSlopesToo) {
  NavMeshInput in;
  in.addGround({-5, 0, 0}, 10, 10);
  in.addQuad({0, 0, -5}, {0, 0, 5}, {10, 2, 5}, {10, 2, -5});  // a ramp up to a yard two units higher
  in.addGround({15, 2, 0}, 10, 10);
  auto mesh = NavMeshBuilder::build(in).mesh;
  ASSERT_TRUE(mesh);
  for (float x : {-7.f, -3.f, 2.f, 5.f, 8.f, 13.f, 17.f}) {
    const float ground = x <= 0.f ? 0.f : x >= 10.f ? 2.f : x * 0.2f;
    Vec3 p;
    ASSERT_TRUE(mesh->nearestPoint({x, ground + 0.5f, 1.f}, 1.f, p)) << x;
    EXPECT_NEAR(p.y, ground, 0.01f) << x;
  }
  NavPath path;
  ASSERT_TRUE(mesh->findPath({-7, 0, 0}, {17, 2, 0}, path));
  EXPECT_TRUE(path.complete);
}

TEST(NavMesh, BadInputFailsWithAReason) {
  NavMeshInput empty;
  auto r = NavMeshBuilder::build(empty);
  EXPECT_FALSE(r.mesh);
  EXPECT_FALSE(r.error.empty());
  NavMeshInput covered;
  covered.addGround({0, 0, 0}, 10, 10);
  covered.addObstacle({0, 1, 0}, {12, 2, 12});
  r = NavMeshBuilder::build(covered);
  EXPECT_FALSE(r.mesh);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
