/*
 * Converts between Euler degrees and quaternions and builds facing rotations. Both directions rely
 * on the same yaw * pitch * roll order, so changing one means changing the other.
 */
#include "engine/app/Math.h"

#include <cmath>

namespace engine {

Quat eulerToQuat(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

float wrapAngle360(float deg) {
  float a = std::fmod(deg, 360.f);
  if (a < 0.f) a += 360.f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must become 0.
  if (a >= 360.f) a -= 360.f;
  return a;
}

Vec3 quatToEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Rotation matrix of yaw * pitch * roll; m[col][row] in glm.
  const glm::mat3 m = glm::mat3_cast(q);
  // Row 1, column 2 is -sin(pitch).
  float sp = -m[2][1];
  // Rounding can push the sine just past 1, where asin gives NaN.
  sp = glm::clamp(sp, -1.f, 1.f);
  float pitch = std::asin(sp);
  float yaw, roll;
  if (std::abs(sp) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold roll into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    // Near the poles yaw and roll turn about the same axis, so only their combination can be
    // recovered.
    roll = 0.f;
  }
  return {wrapAngle360(glm::degrees(pitch)), wrapAngle360(glm::degrees(yaw)), wrapAngle360(glm::degrees(roll))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = normalizeSafe(forward);
  if (f == Vec3(0.f)) return Quat(1, 0, 0, 0);
  Vec3 r = glm::cross(up, f);
  // When up is parallel to forward the cross product vanishes. Forward (0,1,0) then gets right
  // (-1,0,0) and up (0,0,1).
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, 1), f);
  if (glm::dot(r, r) < 1e-12f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Vec3 normalizeSafe(const Vec3& v) {
  const float len = glm::length(v);
  if (len <= 1e-5f) return Vec3(0.f);
  return v / len;
}

}  // namespace engine
