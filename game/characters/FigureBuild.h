// FigureBuild: how one character kind is built as a jointed low-poly figure: proportions,
// standing posture, colours and props. Kinds are told apart by silhouette first (build,
// posture, props), colour second. FigureCatalog holds the zombie kinds (index = data id,
// 0..11) and the refugees (index = data id − 100).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/Math.h"

// The joints every figure has, in this order (names as in the clips).
enum class EJoint : int32_t {
  Pelvis = 0,
  Spine,
  Neck,
  Head,
  ArmUpperL,
  ArmLowerL,
  ArmUpperR,
  ArmLowerR,
  LegUpperL,
  LegLowerL,
  LegUpperR,
  LegLowerR,
};
inline constexpr int kJointCount = 12;
const char* JointName(EJoint j);
// -1 when no joint has that name.
int JointIndex(const char* name);

enum FigureProp : uint32_t {
  PropNone = 0,
  PropTie = 1u << 0,
  PropBikeHelmet = 1u << 1,
  PropBag = 1u << 2,
  PropApron = 1u << 3,
  PropCleaver = 1u << 4,
  PropChefHat = 1u << 5,
  PropHardHat = 1u << 6,
  PropGown = 1u << 7,
  PropNurseCap = 1u << 8,
  PropPoliceCap = 1u << 9,
  PropShield = 1u << 10,
  PropFireHelmet = 1u << 11,
  PropAirTank = 1u << 12,
  PropCapBack = 1u << 13,
  PropWrench = 1u << 14,
  PropLongCoat = 1u << 15,
  PropCaptainHat = 1u << 16,
  PropPonytail = 1u << 17,
  PropBackpack = 1u << 18,
  PropGlasses = 1u << 19,
  PropHeadscarf = 1u << 20,
  PropHood = 1u << 21,
  PropTornShirt = 1u << 22,
  PropVest = 1u << 23,
};

struct FigureBuild {
  const char* key = "";    // mesh name prefix
  float legLength = 0.9f;  // hip to sole
  float hipWidth = 0.24f;
  float torsoHeight = 0.58f;
  float torsoWidth = 0.40f;
  float torsoDepth = 0.22f;
  float belly = 0.f;  // extra forward bulge of the belly
  float shoulderWidth = 0.46f;
  float armLength = 0.64f;
  float limbThickness = 0.075f;  // radius of the arms; legs are a little thicker
  float headRadius = 0.12f;
  float neckLength = 0.08f;
  float hunch = 0.f;        // degrees the spine leans forward standing
  float headTilt = 0.f;     // degrees the head rolls to the side
  float armsForward = 0.f;  // degrees the arms reach forward standing (zombies)
  engine::Vec4 skin{0.6f, 0.65f, 0.5f, 1.f};
  engine::Vec4 shirt{0.4f, 0.4f, 0.4f, 1.f};
  engine::Vec4 pants{0.25f, 0.25f, 0.3f, 1.f};
  engine::Vec4 accent{0.7f, 0.1f, 0.1f, 1.f};
  uint32_t props = PropNone;
};

class FigureCatalog {
 public:
  static const std::vector<FigureBuild>& Zombies();
  static const std::vector<FigureBuild>& Refugees();
};
