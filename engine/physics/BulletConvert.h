// Conversions between the engine's math types and Bullet's. The one place both meet; only
// physics sources include it.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/app/Math.h"

namespace engine {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& position, const Quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }

}  // namespace engine
