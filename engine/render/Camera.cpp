/*
 * Turns a node's pose and the camera settings into matrices, and converts points and rays between
 * world, viewport and screen pixels. Nothing is cached: each call works from the node, the
 * settings and the screen size held in the shared RenderScene. Screen conversions pass through
 * viewport coordinates, using pixelRect() for the scale and offset. Cameras list themselves in
 * RenderScene while enabled, and main() searches that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderScene.h"
#include "engine/scene/Node.h"

namespace engine {

void Camera::onEnable() {
  auto& list = RenderScene::get().cameras;
  // The search keeps a camera from being listed twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::onDisable() {
  auto& list = RenderScene::get().cameras;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The first match in list order wins; order() plays no part.
Camera* Camera::main() {
  for (Camera* c : RenderScene::get().cameras)
    if (c->_main) return c;
  return nullptr;
}

void Camera::setScreenSize(int width, int height) {
  // At least one pixel, so the sizes derived from it are never zero.
  RenderScene::get().screenWidth = std::max(width, 1);
  RenderScene::get().screenHeight = std::max(height, 1);
}
int Camera::screenWidth() { return RenderScene::get().screenWidth; }
int Camera::screenHeight() { return RenderScene::get().screenHeight; }

// On a 1920 x 1080 screen, viewport (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080). A rectangle
// reaching past 1 is cut at the screen edge.
Vec4 Camera::pixelRect() const {
  const float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
  const Vec4 v = glm::clamp(_viewport, Vec4(0.f), Vec4(1.f));
  const float x0 = v.x * w, y0 = v.y * h;
  const float x1 = std::min(v.x + v.z, 1.f) * w, y1 = std::min(v.y + v.w, 1.f) * h;
  // The minimum of one pixel keeps aspect() and screenToViewportPoint() from dividing by zero.
  return Vec4(x0, y0, std::max(x1 - x0, 1.f), std::max(y1 - y0, 1.f));
}

float Camera::aspect() const {
  const Vec4 r = pixelRect();
  return r.z / r.w;
}

Mat4 Camera::viewMatrix() const {
  // Inverse of the unscaled camera pose, then Z flipped: GL eye space looks down -Z.
  const Mat4 pose = glm::translate(Mat4(1.f), node().position()) * glm::mat4_cast(node().rotation());
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  if (_ortho) {
    const float h = _orthoSize, w = _orthoSize * aspect();
    return glm::ortho(-w, w, -h, h, _near, _far);
  }
  return glm::perspective(glm::radians(_fieldOfView), aspect(), _near, _far);
}

// Unprojects the same point on the near plane (z = -1) and the far plane (z = 1); dividing by w
// undoes the perspective, and the ray runs from the first to the second.
Ray Camera::viewportPointToRay(const Vec2& vp) const {
  const Mat4 inv = glm::inverse(viewProjection());
  const Vec2 ndc = vp * 2.f - 1.f;
  Vec4 a = inv * Vec4(ndc, -1.f, 1.f);
  Vec4 b = inv * Vec4(ndc, 1.f, 1.f);
  const Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
  return Ray{pa, normalizeSafe(pb - pa)};
}

Ray Camera::screenPointToRay(const Vec2& screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = viewProjection() * Vec4(world, 1.f);
  const float depth = glm::dot(world - node().position(), node().forward());
  // With a perspective view w is 0 for points in the camera's own plane, where no projection
  // exists; the viewport centre is returned with the true depth.
  if (std::abs(clip.w) < 1e-12f) return Vec3(0.5f, 0.5f, depth);
  const Vec2 ndc = Vec2(clip) / clip.w;
  return Vec3(ndc * 0.5f + 0.5f, depth);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec3 v = worldToViewportPoint(world);
  return Vec3(viewportToScreenPoint(Vec2(v)), v.z);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  const Ray r = screenPointToRay(Vec2(screen));
  // The ray starts on the near plane; walk to the requested depth along the camera axis.
  const Vec3 fwd = node().forward();
  const float along = glm::dot(r.direction, fwd);
  const float start = glm::dot(r.origin - node().position(), fwd);
  // A ray square to the forward axis never changes depth, so the near-plane point is returned.
  if (std::abs(along) < 1e-9f) return r.origin;
  // Depth is measured along the axis, not along the ray: start 0.3, along 0.97 and a wanted depth
  // of 10 give a walk of 10.
  return r.getPoint((screen.z - start) / along);
}

Vec2 Camera::screenToViewportPoint(const Vec2& s) const {
  const Vec4 r = pixelRect();
  return Vec2((s.x - r.x) / r.z, (s.y - r.y) / r.w);
}

Vec2 Camera::viewportToScreenPoint(const Vec2& v) const {
  const Vec4 r = pixelRect();
  return Vec2(r.x + v.x * r.z, r.y + v.y * r.w);
}

}  // namespace engine
