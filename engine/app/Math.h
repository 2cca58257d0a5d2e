// Math conventions of the whole project, written once:
// - Units are scene units (about a metre); angles at every interface are degrees.
// - Y is up, +Z is forward, +X is right. A positive yaw turns +Z towards +X; a positive
//   pitch tips the forward vector down.
// - Euler angles are (pitch x, yaw y, roll z), applied roll first, then pitch, then yaw:
//   q = yaw(y) * pitch(x) * roll(z). Euler angles read back are in [0, 360).
// - The renderer flips Z for OpenGL; nothing above it needs to know.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr Vec3 kUp{0.f, 1.f, 0.f};
constexpr Vec3 kForward{0.f, 0.f, 1.f};
constexpr Vec3 kRight{1.f, 0.f, 0.f};

// Quaternion from Euler degrees (pitch x, yaw y, roll z).
Quat eulerToQuat(const Vec3& degrees);
// Euler degrees in [0, 360) from a quaternion (inverse of eulerToQuat).
Vec3 quatToEuler(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float wrapAngle360(float degrees);
// Rotation that looks along forward with the given up; identity for a zero forward.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Normalised copy, or zero when the length is at or below 1e-5.
Vec3 normalizeSafe(const Vec3& v);

}  // namespace engine
