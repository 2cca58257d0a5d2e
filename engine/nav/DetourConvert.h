// Conversions between the engine's vectors and the float triples Recast and Detour take. The
// one place both meet; only navigation sources include it.
#pragma once
#include <DetourNavMesh.h>

#include "engine/app/Math.h"

namespace engine {

inline const float* dtPtr(const Vec3& v) { return &v.x; }
inline float* dtPtr(Vec3& v) { return &v.x; }
inline Vec3 fromDt(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Every polygon the builder makes carries this flag; queries include it.
constexpr unsigned short kNavFlagWalk = 0x01;

}  // namespace engine
