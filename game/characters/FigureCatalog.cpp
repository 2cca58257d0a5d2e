#include <cstring>

#include "game/characters/FigureBuild.h"

namespace {
constexpr const char* kJointNames[kJointCount] = {"Pelvis",    "Spine",     "Neck",      "Head",      "ArmUpperL", "ArmLowerL",
                                                  "ArmUpperR", "ArmLowerR", "LegUpperL", "LegLowerL", "LegUpperR", "LegLowerR"};

engine::Vec4 C(int r, int g, int b) { return engine::Vec4(r / 255.f, g / 255.f, b / 255.f, 1.f); }

// Zombie skins: grey-green and sallow, clothes a step more saturated than the town.
const engine::Vec4 kRot = C(132, 150, 112), kPale = C(160, 164, 130), kSallow = C(150, 140, 104), kDark = C(104, 118, 92);

std::vector<FigureBuild> MakeZombies() {
  std::vector<FigureBuild> z(12);
  // 0 Walker: the common shambling body in a torn shirt.
  z[0].key = "zombie0";
  z[0].hunch = 14;
  z[0].headTilt = 8;
  z[0].armsForward = 35;
  z[0].skin = kRot;
  z[0].shirt = C(96, 108, 84);
  z[0].pants = C(70, 66, 60);
  z[0].props = PropTornShirt;
  // 1 Shambler, office clerk: thin, white shirt and a red tie, head lolling.
  z[1].key = "zombie1";
  z[1].torsoWidth = 0.36f;
  z[1].shoulderWidth = 0.42f;
  z[1].limbThickness = 0.065f;
  z[1].hunch = 18;
  z[1].headTilt = 18;
  z[1].armsForward = 50;
  z[1].skin = kPale;
  z[1].shirt = C(214, 214, 200);
  z[1].pants = C(52, 56, 72);
  z[1].accent = C(170, 30, 36);
  z[1].props = PropTie;
  // 2 Runner, courier: small, lean, leaning into the run, bike helmet and a messenger bag.
  z[2].key = "zombie2";
  z[2].legLength = 0.82f;
  z[2].torsoHeight = 0.50f;
  z[2].torsoWidth = 0.34f;
  z[2].shoulderWidth = 0.38f;
  z[2].armLength = 0.58f;
  z[2].limbThickness = 0.06f;
  z[2].headRadius = 0.11f;
  z[2].hunch = 28;
  z[2].armsForward = 10;
  z[2].skin = kSallow;
  z[2].shirt = C(36, 150, 170);
  z[2].pants = C(40, 40, 44);
  z[2].accent = C(230, 200, 40);
  z[2].props = PropBikeHelmet | PropBag;
  // 3 Butcher: stocky, long white apron, a cleaver in the right hand.
  z[3].key = "zombie3";
  z[3].torsoWidth = 0.46f;
  z[3].torsoDepth = 0.28f;
  z[3].shoulderWidth = 0.52f;
  z[3].limbThickness = 0.09f;
  z[3].hunch = 10;
  z[3].armsForward = 20;
  z[3].skin = kRot;
  z[3].shirt = C(150, 60, 56);
  z[3].pants = C(60, 60, 64);
  z[3].accent = C(224, 220, 206);
  z[3].props = PropApron | PropCleaver;
  // 4 Bloater, chef: a huge belly on short legs, tall chef's hat.
  z[4].key = "zombie4";
  z[4].legLength = 0.74f;
  z[4].torsoWidth = 0.58f;
  z[4].torsoDepth = 0.40f;
  z[4].belly = 0.22f;
  z[4].shoulderWidth = 0.60f;
  z[4].limbThickness = 0.10f;
  z[4].headRadius = 0.13f;
  z[4].neckLength = 0.03f;
  z[4].hunch = 4;
  z[4].armsForward = 25;
  z[4].skin = C(150, 160, 118);
  z[4].shirt = C(226, 224, 214);
  z[4].pants = C(50, 50, 56);
  z[4].accent = C(240, 240, 236);
  z[4].props = PropChefHat;
  // 5 Brute, foreman: broad shoulders, heavy arms, a yellow hard hat and a hi-vis vest.
  z[5].key = "zombie5";
  z[5].legLength = 0.94f;
  z[5].torsoHeight = 0.62f;
  z[5].torsoWidth = 0.52f;
  z[5].torsoDepth = 0.30f;
  z[5].shoulderWidth = 0.70f;
  z[5].armLength = 0.72f;
  z[5].limbThickness = 0.11f;
  z[5].hunch = 22;
  z[5].armsForward = 15;
  z[5].skin = kDark;
  z[5].shirt = C(120, 90, 60);
  z[5].pants = C(60, 70, 100);
  z[5].accent = C(240, 196, 20);
  z[5].props = PropHardHat | PropVest;
  // 6 Night Nurse: tall and thin, a long pale hospital gown, a nurse's cap.
  z[6].key = "zombie6";
  z[6].legLength = 1.0f;
  z[6].torsoHeight = 0.60f;
  z[6].torsoWidth = 0.34f;
  z[6].torsoDepth = 0.2f;
  z[6].shoulderWidth = 0.38f;
  z[6].armLength = 0.70f;
  z[6].limbThickness = 0.058f;
  z[6].hunch = 6;
  z[6].headTilt = -14;
  z[6].armsForward = 70;
  z[6].skin = kPale;
  z[6].shirt = C(150, 196, 190);
  z[6].pants = C(150, 196, 190);
  z[6].accent = C(236, 236, 230);
  z[6].props = PropGown | PropNurseCap;
  // 7 Riot Cop: police cap, dark uniform, a riot shield on the left arm.
  z[7].key = "zombie7";
  z[7].torsoWidth = 0.44f;
  z[7].shoulderWidth = 0.52f;
  z[7].limbThickness = 0.085f;
  z[7].hunch = 12;
  z[7].armsForward = 30;
  z[7].skin = kRot;
  z[7].shirt = C(38, 46, 80);
  z[7].pants = C(30, 34, 56);
  z[7].accent = C(170, 190, 200);
  z[7].props = PropPoliceCap | PropShield;
  // 8 Fireman: wide-brimmed helmet, an air tank on the back, tan coat with a yellow band.
  z[8].key = "zombie8";
  z[8].torsoWidth = 0.46f;
  z[8].torsoDepth = 0.27f;
  z[8].shoulderWidth = 0.54f;
  z[8].limbThickness = 0.09f;
  z[8].hunch = 16;
  z[8].armsForward = 30;
  z[8].skin = kSallow;
  z[8].shirt = C(150, 120, 62);
  z[8].pants = C(130, 104, 56);
  z[8].accent = C(200, 40, 30);
  z[8].props = PropFireHelmet | PropAirTank;
  // 9 Goliath, dock worker: a head taller than anyone, long heavy arms, small head.
  z[9].key = "zombie9";
  z[9].legLength = 1.18f;
  z[9].torsoHeight = 0.78f;
  z[9].torsoWidth = 0.60f;
  z[9].torsoDepth = 0.34f;
  z[9].shoulderWidth = 0.80f;
  z[9].armLength = 0.98f;
  z[9].limbThickness = 0.13f;
  z[9].headRadius = 0.12f;
  z[9].hunch = 26;
  z[9].armsForward = 10;
  z[9].skin = kDark;
  z[9].shirt = C(150, 70, 40);
  z[9].pants = C(50, 60, 80);
  z[9].props = PropTornShirt;
  // 10 Grease Monkey: deeply hunched, overalls, a cap turned backwards, a wrench.
  z[10].key = "zombie10";
  z[10].legLength = 0.86f;
  z[10].hunch = 34;
  z[10].headTilt = 10;
  z[10].armsForward = 40;
  z[10].skin = kSallow;
  z[10].shirt = C(60, 84, 120);
  z[10].pants = C(60, 84, 120);
  z[10].accent = C(200, 60, 40);
  z[10].props = PropCapBack | PropWrench;
  // 11 Harbinger, ship captain: upright, a long dark coat to the knees, a flat captain's hat.
  z[11].key = "zombie11";
  z[11].legLength = 0.96f;
  z[11].torsoHeight = 0.62f;
  z[11].shoulderWidth = 0.50f;
  z[11].hunch = 2;
  z[11].armsForward = 80;
  z[11].skin = kPale;
  z[11].shirt = C(30, 36, 56);
  z[11].pants = C(30, 36, 56);
  z[11].accent = C(230, 226, 210);
  z[11].props = PropLongCoat | PropCaptainHat;
  return z;
}

// Refugees: warm, clean colours, upright, never reaching out.
std::vector<FigureBuild> MakeRefugees() {
  std::vector<FigureBuild> r(4);
  const engine::Vec4 skinA = C(232, 190, 160), skinB = C(196, 146, 110), skinC = C(240, 206, 170), skinD = C(170, 120, 90);
  // 100 Maria: yellow raincoat, ponytail.
  r[0].key = "refugee0";
  r[0].legLength = 0.86f;
  r[0].torsoWidth = 0.36f;
  r[0].shoulderWidth = 0.40f;
  r[0].limbThickness = 0.06f;
  r[0].headRadius = 0.11f;
  r[0].skin = skinA;
  r[0].shirt = C(250, 206, 40);
  r[0].pants = C(60, 80, 140);
  r[0].accent = C(90, 50, 30);
  r[0].props = PropPonytail | PropHood;
  // 101 Tom, teacher: tall, light blue shirt, glasses and a backpack.
  r[1].key = "refugee1";
  r[1].legLength = 0.98f;
  r[1].torsoHeight = 0.60f;
  r[1].skin = skinB;
  r[1].shirt = C(140, 196, 240);
  r[1].pants = C(150, 130, 100);
  r[1].accent = C(60, 60, 60);
  r[1].props = PropGlasses | PropBackpack;
  // 102 Kenji, apprentice: short and light, orange hoodie, cap.
  r[2].key = "refugee2";
  r[2].legLength = 0.78f;
  r[2].torsoHeight = 0.50f;
  r[2].torsoWidth = 0.36f;
  r[2].shoulderWidth = 0.40f;
  r[2].armLength = 0.56f;
  r[2].limbThickness = 0.06f;
  r[2].skin = skinC;
  r[2].shirt = C(250, 140, 40);
  r[2].pants = C(70, 70, 80);
  r[2].accent = C(40, 90, 180);
  r[2].props = PropCapBack;
  // 103 Rosa, grocer: broad, light blue dress and apron, headscarf.
  r[3].key = "refugee3";
  r[3].torsoWidth = 0.44f;
  r[3].torsoDepth = 0.26f;
  r[3].belly = 0.06f;
  r[3].shoulderWidth = 0.46f;
  r[3].skin = skinD;
  r[3].shirt = C(120, 190, 230);
  r[3].pants = C(120, 190, 230);
  r[3].accent = C(240, 220, 120);
  r[3].props = PropGown | PropApron | PropHeadscarf;
  return r;
}
}  // namespace

const char* JointName(EJoint j) {
  const auto i = static_cast<int>(j);
  return i >= 0 && i < kJointCount ? kJointNames[i] : "";
}

int JointIndex(const char* name) {
  for (int i = 0; i < kJointCount; ++i)
    if (std::strcmp(kJointNames[i], name) == 0) return i;
  return -1;
}

const std::vector<FigureBuild>& FigureCatalog::Zombies() {
  static const std::vector<FigureBuild> z = MakeZombies();
  return z;
}

const std::vector<FigureBuild>& FigureCatalog::Refugees() {
  static const std::vector<FigureBuild> r = MakeRefugees();
  return r;
}
