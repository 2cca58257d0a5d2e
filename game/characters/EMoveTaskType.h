// Movement task kinds, which are also their priority (lowest value most urgent), the gaits and
// the kinds of target a task moves to.
#pragma once
#include <cstdint>

enum class EMoveTaskType : int32_t { Waring = 0, FollowEnemy = 1, EnterCity = 2, Patrol = 3 };
inline constexpr int kMoveTaskTypeCount = 4;
enum class ENavMoveType : int32_t { Walk = 0, Run = 1 };
enum class ENavTargetType : int32_t { Pos = 0, Tf = 1 };

const char* MoveTaskTypeName(EMoveTaskType type);
const char* NavMoveTypeName(ENavMoveType type);
