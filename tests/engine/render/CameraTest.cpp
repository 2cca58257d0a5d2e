/*
 * Checks how a camera maps world points to pixels and back, how a viewport rectangle places its
 * view, and which camera counts as the main one. Each test gets a fresh world and a screen of 1280
 * by 720, then hangs its cameras on nodes of that world through one helper. The round trip test
 * sends points to the screen, turns the pixels into rays and world points again, and compares them
 * with where they began.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {
using engine::Camera;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Removes the part of d that runs along the ray and measures the rest, which needs a direction of
// length 1. It treats the ray as an endless line, so a point behind the origin can also give 0.
float distanceToRay(const engine::Ray& r, const Vec3& p) {
  const Vec3 d = p - r.origin;
  return glm::length(d - r.direction * glm::dot(d, r.direction));
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Camera::setScreenSize(1280, 720); }
  Camera* makeCamera(const Vec3& pos, const Vec3& euler) {
    Node* n = world.persistentRoot().createChild("cam");
    n->setLocalPosition(pos);
    n->setLocalEulerAngles(euler);
    n->setLocalScale(Vec3(3.f, 0.5f, 2.f));  // a camera's scale must not change its view
    return n->addComponent<Camera>();
  }
  engine::World world;
};

TEST_F(CameraTest, ScreenPointsFollowTheEngineAxes) {
  Camera* cam = makeCamera(Vec3(0, 0, 0), Vec3(0));
  // Straight ahead (+Z) is the screen centre; +X is to the right; +Y is up (y from the bottom).
  const Vec3 ahead = cam->worldToScreenPoint(Vec3(0, 0, 10));
  EXPECT_NEAR(ahead.x, 640.f, 1e-3f);
  EXPECT_NEAR(ahead.y, 360.f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.f, 1e-4f);
  EXPECT_GT(cam->worldToScreenPoint(Vec3(1, 0, 10)).x, 640.f);
  EXPECT_GT(cam->worldToScreenPoint(Vec3(0, 1, 10)).y, 360.f);
  EXPECT_LT(cam->worldToScreenPoint(Vec3(0, 0, -10)).z, 0.f) << "behind the camera";
  // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
  const float top = 10.f * std::tan(glm::radians(30.f));
  // No field of view is set here, so this holds only for a default of 60 degrees: 10 * tan(30) is
  // 5.77, which reaches the top edge at 720.
  EXPECT_NEAR(cam->worldToScreenPoint(Vec3(0, top, 10)).y, 720.f, 1e-2f);

  // Turned by yaw 90 the camera looks along +X; pitched down it sees the ground below.
  Camera* turned = makeCamera(Vec3(5, 2, 0), Vec3(0, 90, 0));
  const Vec3 s = turned->worldToScreenPoint(Vec3(15, 2, 0));
  EXPECT_NEAR(s.x, 640.f, 1e-2f);
  EXPECT_NEAR(s.y, 360.f, 1e-2f);
  EXPECT_LT(turned->worldToScreenPoint(Vec3(15, 2, 5)).x, 640.f) << "+Z lies to the left when looking along +X";
  Camera* down = makeCamera(Vec3(0, 10, 0), Vec3(90, 0, 0));
  EXPECT_NEAR(down->screenPointToRay(Vec2(640, 360)).direction.y, -1.f, 1e-5f);
}

TEST_F(CameraTest, RaysAndProjectionsAreInverse) {
  struct Case {
    Vec3 pos, euler;
    float fov;
    bool ortho;
    Vec4 viewport;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 60.f, false, {0, 0, 1, 1}},
      {{3, 7, -20}, {12, 35, 0}, 66.f, false, {0, 0, 1, 1}},
      {{-4, 1, 2}, {-5, 200, 10}, 6.f, false, {0, 0, 1, 1}},           // zoomed scope
      {{0, 2, 0}, {30, 45, 0}, 60.f, false, {0.5f, 0.f, 0.5f, 0.5f}},  // lower-right quarter
      {{1, 5, -3}, {40, 10, 0}, 60.f, true, {0, 0, 1, 1}},
  };
  const Vec3 points[] = {{0, 0, 30}, {5, -2, 12}, {-8, 3, 40}, {2, 1, 25}, {20, 0, 60}};
  for (const Case& c : cases) {
    Camera* cam = makeCamera(c.pos, c.euler);
    cam->setFieldOfView(c.fov);
    cam->setOrthographic(c.ortho);
    cam->setOrthographicSize(15.f);
    cam->setViewport(c.viewport);
    for (const Vec3& local : points) {
      // Dividing by the scale (3, 0.5, 2) cancels what the node applies, so {0, 0, 30} lands 30
      // units ahead.
      const Vec3 world = cam->node().transformPoint(local / cam->node().localScale());  // in front of the camera
      const Vec3 s = cam->worldToScreenPoint(world);
      // Depth is measured along the forward axis: {5, -2, 12} has depth 12, though it lies 13.15
      // from the camera.
      EXPECT_NEAR(s.z, glm::dot(world - c.pos, cam->node().forward()), 1e-3f);
      const engine::Ray r = cam->screenPointToRay(Vec2(s));
      EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
      // The allowed error grows with depth, from 0.024 at 12 units to 0.12 at 60.
      EXPECT_LT(distanceToRay(r, world), 2e-3f * std::max(1.f, s.z)) << "fov " << c.fov;
      EXPECT_GT(glm::dot(world - r.origin, r.direction), 0.f) << "the ray points at the object";
      const Vec3 back = cam->screenToWorldPoint(s);
      EXPECT_LT(glm::length(back - world), 2e-3f * std::max(1.f, s.z));
      if (c.ortho) {
        EXPECT_NEAR(glm::dot(r.direction, cam->node().forward()), 1.f, 1e-5f);
      }
    }
  }
}

TEST_F(CameraTest, ViewportRectanglesPlaceTheView) {
  Camera* cam = makeCamera(Vec3(0), Vec3(0));
  cam->setViewport(Vec4(0.5f, 0.f, 0.5f, 0.5f));
  // The rectangle is x, y, width, height as fractions of the screen, so the centre below falls at
  // 640 + 640 / 2 = 960 and 0 + 360 / 2 = 180.
  const Vec4 r = cam->pixelRect();
  EXPECT_EQ(r, Vec4(640, 0, 640, 360));
  EXPECT_NEAR(cam->aspect(), 16.f / 9.f, 1e-5f);
  const Vec3 centre = cam->worldToScreenPoint(Vec3(0, 0, 5));
  EXPECT_NEAR(centre.x, 960.f, 1e-2f);
  EXPECT_NEAR(centre.y, 180.f, 1e-2f);
  EXPECT_EQ(cam->screenToViewportPoint(Vec2(960, 180)), Vec2(0.5f, 0.5f));
  EXPECT_EQ(cam->viewportToScreenPoint(Vec2(1, 1)), Vec2(1280, 360));
  // A rectangle hanging off the screen is clipped to it.
  cam->setViewport(Vec4(0.75f, 0.75f, 0.5f, 0.5f));
  // Half the screen would be 640 by 360, but from (960, 540) only 320 by 180 is left.
  EXPECT_EQ(cam->pixelRect(), Vec4(960, 540, 320, 180));
}

TEST_F(CameraTest, MainCameraIsTheFirstLiveOneFlaggedMain) {
  Camera* a = makeCamera(Vec3(0), Vec3(0));
  Camera* b = makeCamera(Vec3(0), Vec3(0));
  EXPECT_EQ(Camera::main(), nullptr) << "no camera is flagged";
  b->setMain(true);
  EXPECT_EQ(Camera::main(), b);
  // Camera a was made first but is flagged second, and it takes over while b stays flagged.
  a->setMain(true);
  EXPECT_EQ(Camera::main(), a);
  a->node().setActive(false);
  EXPECT_EQ(Camera::main(), b);
  b->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
