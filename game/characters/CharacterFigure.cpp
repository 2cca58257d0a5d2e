/*
 * Builds the jointed bodies of characters from figure specs and moves them with joint clips. The
 * constructor builds a hidden skin for each spec of the set, and ShowSkin makes one of them
 * current; until then posing does nothing. On each late update Animate asks ResolveClip for the
 * clip of the animator's state, starts a blend when it differs from the last one, and lets Apply
 * write the joint rotations and the pelvis position. Meshes and clips sit in caches shared between
 * figures, so both are looked up by name or key before they are made.
 */
#include "game/characters/CharacterFigure.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/characters/TargetMeshCollider.h"
#include "game/core/GameLayer.h"

using engine::MeshBuilder;
using engine::Node;
using engine::Vec3;
using engine::Vec4;

namespace {
const Vec4 kShoe(0.16f, 0.14f, 0.13f, 1.f);
const Vec4 kEye(0.08f, 0.06f, 0.05f, 1.f);
const Vec4 kZombieEye(0.85f, 0.82f, 0.55f, 1.f);
const Vec4 kBlood(0.42f, 0.06f, 0.05f, 1.f);
const Vec4 kSteel(0.62f, 0.64f, 0.66f, 1.f);
const Vec4 kHair(0.22f, 0.15f, 0.10f, 1.f);

Vec4 Darker(const Vec4& c, float f) { return Vec4(c.x * f, c.y * f, c.z * f, c.w); }
engine::Mat4 At(const Vec3& p, const Vec3& e = Vec3(0.f), const Vec3& s = Vec3(1.f)) { return MeshBuilder::placement(p, e, s); }

// The name alone decides what is returned: once a mesh is found under it, the content of `b` is
// ignored. A name must therefore stand for one shape and one set of colours.
std::shared_ptr<const engine::Mesh> Shared(const std::string& name, const MeshBuilder& b) {
  if (auto m = engine::MeshLibrary::find(name)) return m;
  auto m = b.build();
  engine::MeshLibrary::add(name, m);
  return m;
}

// Part meshes, each in its joint's own space (the joint at the origin, limbs hanging down -Y).
struct PartMeshes {
  // Upper arms and both leg parts serve the left and right side with one mesh. The forearms are
  // separate because the shield goes on the left one and the cleaver or wrench on the right.
  MeshBuilder pelvis, torso, neck, head, armUpper, armLower, legUpper, legLower, armLowerL, armLowerR;
};

void BuildParts(const FigureBuild& s, bool zombie, PartMeshes& m) {
  const float th = s.torsoHeight, tw = s.torsoWidth, td = s.torsoDepth;
  const float limb = s.limbThickness, leg = limb * 1.2f;
  // The 0.1 taken off makes room for the hip offset and the shoe. With legLength 0.9 the hip joint
  // is at 0.86, the two halves take 0.8, and the ankle ends 0.06 above the root, where the shoe
  // begins.
  const float legLen = s.legLength - 0.1f, upperLeg = legLen * 0.5f, lowerLeg = legLen * 0.5f;
  const float upperArm = s.armLength * 0.48f, lowerArm = s.armLength * 0.52f;
  const uint32_t p = s.props;

  // Pelvis: hips in the trousers' colour; skirts of gowns and coats hang from it.
  m.pelvis.addBox(Vec3(tw * 0.92f, 0.18f, td * 0.95f), s.pants, At(Vec3(0, -0.02f, 0)));
  // A figure with both flags gets one skirt, with the coat's length and colour. At legLength 0.9 a
  // coat hangs 0.648 down and a gown 0.558.
  if (p & (PropGown | PropLongCoat)) {
    const float len = p & PropLongCoat ? s.legLength * 0.72f : s.legLength * 0.62f;
    const Vec4 c = p & PropLongCoat ? s.shirt : s.pants;
    // The depth scale makes the cylinder oval: its radius in depth is tw * 0.55 * td / tw * 1.3,
    // or 0.715 of td, so it follows the torso's depth whatever its width. The width must not be
    // zero.
    m.pelvis.addCylinder(tw * 0.55f, len, c, At(Vec3(0, -len * 0.5f, 0), Vec3(0), Vec3(1, 1, td / tw * 1.3f)), 7, tw * 0.5f);
  }
  // The apron is made of two pieces, this one on the pelvis and another on the torso, so the lower
  // half stays with the hips when the spine bends.
  if (p & PropApron)
    m.pelvis.addBox(Vec3(tw * 0.8f, s.legLength * 0.55f, 0.02f), s.accent, At(Vec3(0, -s.legLength * 0.25f, td * 0.5f + 0.02f)));

  // Torso: chest and belly, the shirt or coat, and what is worn on it.
  m.torso.addBox(Vec3(tw, th * 0.62f, td), s.shirt, At(Vec3(0, th * 0.62f, 0)));
  // The chest box covers 0.31 to 0.93 of the torso height and this one -0.01 to 0.41, so they
  // overlap and leave no gap at the waist.
  m.torso.addBox(Vec3(tw * 0.9f, th * 0.42f, td * 0.92f), s.shirt, At(Vec3(0, th * 0.2f, 0)));
  m.torso.addBox(Vec3(s.shoulderWidth, 0.1f, td * 0.9f), s.shirt, At(Vec3(0, th - 0.06f, 0)));
  // The sphere is scaled to a depth of td + belly and moved forward. With td 0.2 and belly 0.1 its
  // front reaches 0.23, well past the chest's front at 0.1.
  if (s.belly > 0.f)
    m.torso.addSphere(tw * 0.5f, s.shirt,
                      At(Vec3(0, th * 0.3f, td * 0.2f + s.belly * 0.4f), Vec3(0), Vec3(1.05f, 0.9f, (td + s.belly) / tw)), 8, 5);
  // The patches on the chest differ by a millimetre or more in how far they stand out (0.005,
  // 0.006, then 0.008 for the zombie's blood), because faces in the same plane would flicker where
  // they overlap.
  if (p & PropTornShirt) {
    m.torso.addBox(Vec3(tw * 0.3f, th * 0.25f, 0.02f), s.skin, At(Vec3(tw * 0.18f, th * 0.35f, td * 0.5f + 0.005f), Vec3(0, 0, 20)));
    m.torso.addBox(Vec3(tw * 0.2f, th * 0.15f, 0.02f), kBlood, At(Vec3(-tw * 0.2f, th * 0.6f, td * 0.5f + 0.006f), Vec3(0, 0, -10)));
  }
  if (zombie) m.torso.addBox(Vec3(tw * 0.25f, th * 0.12f, 0.02f), kBlood, At(Vec3(tw * 0.1f, th * 0.82f, td * 0.5f + 0.008f)));
  if (p & PropTie) m.torso.addBox(Vec3(0.06f, th * 0.55f, 0.02f), s.accent, At(Vec3(0, th * 0.62f, td * 0.5f + 0.01f)));
  if (p & PropApron)
    m.torso.addBox(Vec3(tw * 0.8f, th * 0.6f, 0.02f), s.accent, At(Vec3(0, th * 0.32f, td * 0.5f + 0.012f + s.belly * 0.5f)));
  // The vest is a little wider and deeper than the chest box so the shirt stays inside it, and the
  // band is larger again so it shows on top of the vest.
  if (p & PropVest) {
    m.torso.addBox(Vec3(tw * 1.06f, th * 0.7f, td * 1.08f), s.accent, At(Vec3(0, th * 0.55f, 0)));
    m.torso.addBox(Vec3(tw * 1.08f, 0.05f, td * 1.1f), kSteel, At(Vec3(0, th * 0.45f, 0)));
  }
  if (p & PropBag) {
    m.torso.addBox(Vec3(0.08f, 0.26f, 0.3f), s.accent, At(Vec3(-tw * 0.5f - 0.05f, th * 0.22f, 0.02f)));
    m.torso.addBox(Vec3(0.04f, th * 1.1f, 0.03f), Darker(s.accent, 0.6f), At(Vec3(0, th * 0.55f, td * 0.5f + 0.015f), Vec3(0, 0, 38)));
  }
  if (p & PropBackpack)
    m.torso.addBox(Vec3(tw * 0.8f, th * 0.6f, 0.18f), Vec4(0.75f, 0.3f, 0.22f, 1.f), At(Vec3(0, th * 0.55f, -td * 0.5f - 0.09f)));
  if (p & PropAirTank) {
    m.torso.addCylinder(0.09f, th * 0.85f, kSteel, At(Vec3(0, th * 0.5f, -td * 0.5f - 0.1f)), 8);
    m.torso.addBox(Vec3(tw * 0.9f, 0.05f, td * 1.05f), s.accent, At(Vec3(0, th * 0.3f, 0)));
  }
  if (p & PropLongCoat) m.torso.addBox(Vec3(tw * 0.3f, th * 0.95f, 0.02f), s.accent, At(Vec3(0, th * 0.5f, td * 0.5f + 0.01f)));
  // The hood has two pieces in the same darkened shirt colour: this collar moves with the spine,
  // and the shell added to the head further down turns with the head.
  if (p & PropHood) m.torso.addBox(Vec3(tw * 0.7f, 0.12f, td * 0.8f), Darker(s.shirt, 0.85f), At(Vec3(0, th + 0.02f, -td * 0.25f)));

  // Neck and head.
  m.neck.addCylinder(limb * 0.8f, s.neckLength + 0.04f, s.skin, At(Vec3(0, s.neckLength * 0.5f, 0)), 6);
  // The head joint is at the base of the skull, so the sphere's centre is one radius up. Stretched
  // by 1.12, it runs from -0.12 to 2.12 radii, and the heights of the headgear below are measured
  // from the same joint.
  const float r = s.headRadius;
  m.head.addSphere(r, s.skin, At(Vec3(0, r, 0), Vec3(0), Vec3(0.95f, 1.12f, 1.f)), 8, 5);
  m.head.addBox(Vec3(r * 0.9f, r * 0.3f, r * 0.5f), s.skin, At(Vec3(0, r * 0.35f, r * 0.55f)));  // jaw
  const Vec4 eye = zombie ? kZombieEye : kEye;
  m.head.addBox(Vec3(r * 0.28f, r * 0.16f, 0.02f), eye, At(Vec3(-r * 0.38f, r * 1.1f, r * 0.93f)));
  m.head.addBox(Vec3(r * 0.28f, r * 0.16f, 0.02f), eye, At(Vec3(r * 0.38f, r * 1.1f, r * 0.93f)));
  // The hair block is given to refugees only, while PropPonytail below adds its hair to either
  // kind.
  if (zombie)
    m.head.addBox(Vec3(r * 0.6f, r * 0.12f, 0.02f), kBlood, At(Vec3(0, r * 0.45f, r * 0.82f)));
  else
    m.head.addBox(Vec3(r * 1.9f, r * 0.6f, r * 1.9f), kHair, At(Vec3(0, r * 1.75f, -r * 0.1f)));
  // Each headgear flag is tested by itself, so a figure with two of them wears both, one inside
  // the other.
  if (p & PropBikeHelmet) m.head.addSphere(r * 1.12f, s.accent, At(Vec3(0, r * 1.35f, -r * 0.1f), Vec3(0), Vec3(1.f, 0.65f, 1.25f)), 8, 4);
  if (p & PropChefHat) {
    m.head.addCylinder(r * 0.95f, r * 0.4f, s.accent, At(Vec3(0, r * 1.95f, 0)), 8);
    m.head.addCylinder(r * 1.05f, r * 1.4f, s.accent, At(Vec3(0, r * 2.8f, 0)), 8, r * 1.25f);
  }
  if (p & PropHardHat) {
    m.head.addSphere(r * 1.1f, s.accent, At(Vec3(0, r * 1.5f, 0), Vec3(0), Vec3(1.f, 0.7f, 1.05f)), 8, 4);
    m.head.addCylinder(r * 1.35f, 0.03f, s.accent, At(Vec3(0, r * 1.45f, 0.02f)), 10);
  }
  if (p & PropNurseCap) m.head.addBox(Vec3(r * 1.3f, r * 0.5f, r * 0.8f), s.accent, At(Vec3(0, r * 2.1f, -r * 0.1f)));
  // The cap takes the shirt's colour and leaves the accent for the badge; PropCaptainHat does the
  // same with its band.
  if (p & PropPoliceCap) {
    m.head.addCylinder(r * 1.12f, r * 0.55f, s.shirt, At(Vec3(0, r * 1.9f, 0)), 8, r * 1.3f);
    m.head.addBox(Vec3(r * 1.6f, 0.03f, r * 0.8f), kShoe, At(Vec3(0, r * 1.65f, r * 0.8f)));
    m.head.addBox(Vec3(r * 0.4f, r * 0.3f, 0.02f), s.accent, At(Vec3(0, r * 2.0f, r * 1.12f)));
  }
  if (p & PropFireHelmet) {
    m.head.addSphere(r * 1.12f, Vec4(0.15f, 0.13f, 0.1f, 1.f), At(Vec3(0, r * 1.45f, 0), Vec3(0), Vec3(1.f, 0.8f, 1.05f)), 8, 4);
    m.head.addCylinder(r * 1.6f, 0.04f, Vec4(0.15f, 0.13f, 0.1f, 1.f), At(Vec3(0, r * 1.25f, -r * 0.3f), Vec3(0), Vec3(1.f, 1.f, 1.3f)),
                       10);
    m.head.addBox(Vec3(r * 0.5f, r * 0.5f, 0.03f), s.accent, At(Vec3(0, r * 1.7f, r * 1.05f)));
  }
  if (p & PropCapBack) {
    m.head.addSphere(r * 1.05f, s.accent, At(Vec3(0, r * 1.5f, 0), Vec3(0), Vec3(1.f, 0.6f, 1.f)), 8, 4);
    m.head.addBox(Vec3(r * 1.2f, 0.03f, r * 0.9f), s.accent, At(Vec3(0, r * 1.4f, -r * 1.2f)));
  }
  if (p & PropCaptainHat) {
    m.head.addCylinder(r * 1.3f, r * 0.45f, s.shirt, At(Vec3(0, r * 2.0f, 0), Vec3(0), Vec3(1.f, 1.f, 1.15f)), 10, r * 1.45f);
    m.head.addCylinder(r * 1.47f, 0.04f, s.accent, At(Vec3(0, r * 2.22f, 0), Vec3(0), Vec3(1.f, 1.f, 1.15f)), 10);
    m.head.addBox(Vec3(r * 1.5f, 0.03f, r * 0.7f), kShoe, At(Vec3(0, r * 1.75f, r * 0.95f)));
  }
  if (p & PropGlasses) m.head.addBox(Vec3(r * 1.5f, r * 0.26f, 0.03f), Vec4(0.1f, 0.1f, 0.12f, 1.f), At(Vec3(0, r * 1.1f, r * 0.97f)));
  if (p & PropPonytail) m.head.addCapsule(r * 0.3f, r * 1.8f, kHair, At(Vec3(0, r * 1.0f, -r * 1.1f), Vec3(-20, 0, 0)), 6, 2);
  if (p & PropHeadscarf) m.head.addSphere(r * 1.1f, s.accent, At(Vec3(0, r * 1.35f, -r * 0.15f), Vec3(0), Vec3(1.02f, 0.8f, 1.05f)), 8, 4);
  if (p & PropHood)
    m.head.addSphere(r * 1.2f, Darker(s.shirt, 0.85f), At(Vec3(0, r * 1.0f, -r * 0.45f), Vec3(0), Vec3(1.f, 1.1f, 0.8f)), 8, 4);

  // Arms: sleeves on the upper arm, forearm and hand.
  m.armUpper.addCapsule(limb, upperArm + limb * 2.f, s.shirt, At(Vec3(0, -upperArm * 0.5f, 0)), 6, 2);
  // Both forearms start from the same shape before the props make them differ. A coat, vest or air
  // tank means long sleeves; otherwise the forearm is bare skin.
  auto lowerArmParts = [&](MeshBuilder& b) {
    const Vec4 sleeve = (p & (PropLongCoat | PropVest | PropAirTank)) ? s.shirt : s.skin;
    b.addCapsule(limb * 0.9f, lowerArm, sleeve, At(Vec3(0, -lowerArm * 0.45f, 0)), 6, 2);
    b.addBox(Vec3(limb * 1.6f, limb * 2.2f, limb * 1.2f), s.skin, At(Vec3(0, -lowerArm + limb * 0.2f, 0)));
  };
  lowerArmParts(m.armLowerL);
  lowerArmParts(m.armLowerR);
  // Negative x is the left side, so the shield stands outside the arm. The dark strip is slightly
  // thicker and 0.01 further out, which keeps it visible on the shield's face.
  if (p & PropShield) {
    m.armLowerL.addBox(Vec3(0.04f, 0.7f, 0.42f), Vec4(0.55f, 0.62f, 0.68f, 1.f), At(Vec3(-limb - 0.04f, -lowerArm * 0.5f, 0.05f)));
    m.armLowerL.addBox(Vec3(0.045f, 0.1f, 0.3f), Vec4(0.1f, 0.1f, 0.12f, 1.f), At(Vec3(-limb - 0.05f, -lowerArm * 0.3f, 0.05f)));
  }
  // There is no hand joint, so what is held is part of the forearm's mesh and is placed below its
  // lower end.
  if (p & PropCleaver) {
    m.armLowerR.addBox(Vec3(0.03f, 0.1f, 0.04f), Vec4(0.3f, 0.18f, 0.1f, 1.f), At(Vec3(0, -lowerArm - 0.02f, 0.02f)));
    m.armLowerR.addBox(Vec3(0.02f, 0.14f, 0.26f), kSteel, At(Vec3(0, -lowerArm - 0.1f, 0.12f)));
  }
  if (p & PropWrench) {
    m.armLowerR.addBox(Vec3(0.04f, 0.45f, 0.04f), kSteel, At(Vec3(0, -lowerArm - 0.15f, 0.03f)));
    m.armLowerR.addBox(Vec3(0.05f, 0.08f, 0.12f), kSteel, At(Vec3(0, -lowerArm - 0.38f, 0.03f)));
  }

  // Legs: trousers and shoes (the shoe points forward).
  m.legUpper.addCapsule(leg, upperLeg + leg * 2.f, s.pants, At(Vec3(0, -upperLeg * 0.5f, 0)), 6, 2);
  // The capsule is longer than the distance from knee to ankle and centred between them, so its
  // ends pass the joints and a bent knee shows no gap.
  m.legLower.addCapsule(leg * 0.85f, lowerLeg + leg, s.pants, At(Vec3(0, -lowerLeg * 0.5f, 0)), 6, 2);
  // The shift of 0.06 is half of the added 0.12, so all the extra length goes to the toe. With leg
  // 0.08 the shoe runs from -0.08 behind the ankle to 0.2 in front.
  m.legLower.addBox(Vec3(leg * 2.f, 0.08f, leg * 2.f + 0.12f), kShoe, At(Vec3(0, -lowerLeg - 0.04f, 0.06f)));
}

// Makes a joint a target for hits of the given part type. It replaces the layer the joint got when
// it was created, so joints with a zone end up on CharacterDamage while the neck and forearms keep
// the layer of their side.
void AddZone(Node& joint, EHitBodyPartType type, std::unique_ptr<engine::Collider> collider) {
  joint.addComponent(std::move(collider));
  joint.addComponent<TargetMeshCollider>(type);
  TargetMeshCollider::MakeRoomForHits(joint);
  joint.setTag("Character");
  joint.setLayer(static_cast<int>(EGameLayer::CharacterDamage));
}
}  // namespace

CharacterFigure::CharacterFigure(Node& root, ESet set) : _set(set) {
  _skinsRoot = root.createChild("Skins");
  const auto& specs = set == ESet::Zombies ? FigureCatalog::Zombies() : FigureCatalog::Refugees();
  // Sized before the loop because BuildSkin fills its entry by index and holds a reference to it
  // while it works.
  _skins.resize(specs.size());
  for (size_t i = 0; i < specs.size(); ++i) BuildSkin(*_skinsRoot, specs[i], static_cast<int>(i));
}

void CharacterFigure::BuildSkin(Node& skinsRoot, const FigureBuild& s, int index) {
  const bool zombie = _set == ESet::Zombies;
  const int layer = static_cast<int>(zombie ? EGameLayer::RivalCharacter : EGameLayer::AmicableCharacter);
  Skin& skin = _skins[static_cast<size_t>(index)];
  skin.root = skinsRoot.createChild("Skin" + std::to_string(index));
  skin.root->setActive(false);

  PartMeshes m;
  BuildParts(s, zombie, m);
  // The set is not part of the mesh name, so a key must be unique across zombies and refugees; two
  // kinds with the same key would share the first one's meshes.
  const std::string k = std::string("figure/") + s.key + "/";
  // These two lengths repeat the formulas in BuildParts and must change together with them, or the
  // knees and elbows no longer meet the ends of the meshes.
  const float legLen = s.legLength - 0.1f;
  const float upperArm = s.armLength * 0.48f;

  // Creates one joint under its parent and records it in the skin. Every joint has to be made
  // through here once, because the posture loop at the end and Apply use each entry without a null
  // check.
  auto joint = [&](EJoint j, Node& parent, const Vec3& pos, MeshBuilder* mesh, const char* meshName) {
    Node* n = parent.createChild(JointName(j));
    n->setLocalPosition(pos);
    n->setLayer(layer);
    if (mesh && !mesh->empty()) n->addComponent<engine::MeshRenderer>(Shared(k + meshName, *mesh));
    skin.joints[static_cast<size_t>(j)] = n;
    return n;
  };
  Node* pelvis = joint(EJoint::Pelvis, *skin.root, Vec3(0, s.legLength, 0), &m.pelvis, "pelvis");
  // Kept as the fixed base for the clip's pelvis offset; adding the offset to the current position
  // would make the body drift from frame to frame.
  skin.pelvisBind = pelvis->localPosition();
  Node* spine = joint(EJoint::Spine, *pelvis, Vec3(0, 0.06f, 0), &m.torso, "torso");
  Node* neck = joint(EJoint::Neck, *spine, Vec3(0, s.torsoHeight, 0), &m.neck, "neck");
  Node* head = joint(EJoint::Head, *neck, Vec3(0, s.neckLength, 0), &m.head, "head");
  // The shoulder joints lie at the height of the shoulder bar's centre and a little inside its
  // ends: a shoulderWidth of 0.44 and a limb of 0.05 give 0.22 - 0.03 = 0.19 to each side.
  const float sy = s.torsoHeight - 0.06f, sx = s.shoulderWidth * 0.5f - s.limbThickness * 0.6f;
  Node* auL = joint(EJoint::ArmUpperL, *spine, Vec3(-sx, sy, 0), &m.armUpper, "armUpper");
  joint(EJoint::ArmLowerL, *auL, Vec3(0, -upperArm, 0), &m.armLowerL, "armLowerL");
  Node* auR = joint(EJoint::ArmUpperR, *spine, Vec3(sx, sy, 0), &m.armUpper, "armUpper");
  joint(EJoint::ArmLowerR, *auR, Vec3(0, -upperArm, 0), &m.armLowerR, "armLowerR");
  const float hx = s.hipWidth * 0.5f + 0.02f;
  Node* luL = joint(EJoint::LegUpperL, *pelvis, Vec3(-hx, -0.04f, 0), &m.legUpper, "legUpper");
  Node* llL = joint(EJoint::LegLowerL, *luL, Vec3(0, -legLen * 0.5f, 0), &m.legLower, "legLower");
  Node* luR = joint(EJoint::LegUpperR, *pelvis, Vec3(hx, -0.04f, 0), &m.legUpper, "legUpper");
  Node* llR = joint(EJoint::LegLowerR, *luR, Vec3(0, -legLen * 0.5f, 0), &m.legLower, "legLower");

  // A point at the centre of the skull that follows the head's movement, for callers that need a
  // place to look or aim at.
  skin.headLock = head->createChild("HeadLock");
  skin.headLock->setLocalPosition(Vec3(0, s.headRadius, 0));

  // Hit zones.
  const float r = s.headRadius;
  auto sphere = std::make_unique<engine::SphereCollider>(r * 1.1f);
  sphere->setCenter(Vec3(0, r, 0));
  AddZone(*head, EHitBodyPartType::Head, std::move(sphere));
  // The box grows forward only. With depth 0.2 and belly 0.1 it is 0.3 deep and centred at 0.05,
  // so it spans -0.1 to 0.2 and the back stays in place.
  auto chest = std::make_unique<engine::BoxCollider>(Vec3(s.torsoWidth, s.torsoHeight, s.torsoDepth + s.belly));
  chest->setCenter(Vec3(0, s.torsoHeight * 0.5f, s.belly * 0.5f));
  AddZone(*spine, EHitBodyPartType::Body, std::move(chest));
  auto hips = std::make_unique<engine::BoxCollider>(Vec3(s.torsoWidth * 0.92f, 0.2f, s.torsoDepth));
  AddZone(*pelvis, EHitBodyPartType::Lock, std::move(hips));
  for (Node* arm : {auL, auR}) {
    // The zone is slightly thicker than the arm's mesh. Only the upper arms get one; the forearms
    // have no collider of their own.
    auto c = std::make_unique<engine::CapsuleCollider>(s.limbThickness * 1.1f, upperArm + s.limbThickness * 2.f);
    c->setCenter(Vec3(0, -upperArm * 0.5f, 0));
    AddZone(*arm, EHitBodyPartType::Shoulder, std::move(c));
  }
  for (Node* legN : {luL, luR}) {
    // legLen covers both halves of the leg, so one half is legLen * 0.5 long and its middle is
    // legLen * 0.25 below the joint. With legLen 0.8 the capsule is centred at -0.2.
    auto c = std::make_unique<engine::CapsuleCollider>(s.limbThickness * 1.3f, legLen * 0.5f + s.limbThickness * 2.f);
    c->setCenter(Vec3(0, -legLen * 0.25f, 0));
    AddZone(*legN, EHitBodyPartType::UpperLeg, std::move(c));
  }
  for (Node* legN : {llL, llR}) {
    auto c = std::make_unique<engine::CapsuleCollider>(s.limbThickness * 1.1f, legLen * 0.5f + s.limbThickness);
    c->setCenter(Vec3(0, -legLen * 0.25f, 0));
    AddZone(*legN, EHitBodyPartType::LowerLeg, std::move(c));
  }

  // The standing posture of the kind: hunch, head held up against it, a tilt, arms reaching.
  for (auto& q : skin.posture) q = engine::Quat(1.f, 0.f, 0.f, 0.f);
  skin.posture[static_cast<size_t>(EJoint::Spine)] = engine::eulerToQuat(Vec3(s.hunch, 0, 0));
  // The head turns back by 0.6 of the hunch: a hunch of 30 degrees gives -18 here and leaves the
  // face 12 degrees down.
  skin.posture[static_cast<size_t>(EJoint::Head)] = engine::eulerToQuat(Vec3(-s.hunch * 0.6f, 0, s.headTilt));
  skin.posture[static_cast<size_t>(EJoint::ArmUpperL)] = engine::eulerToQuat(Vec3(-s.armsForward, 0, -4));
  // The right arm reaches only 0.85 as far, so the pair does not look mirrored: armsForward 60
  // lifts the left by 60 and the right by 51 degrees. The roll of 4 degrees holds each arm away
  // from the body.
  skin.posture[static_cast<size_t>(EJoint::ArmUpperR)] = engine::eulerToQuat(Vec3(-s.armsForward * 0.85f, 0, 4));
  if (s.armsForward > 0.f) {
    skin.posture[static_cast<size_t>(EJoint::ArmLowerL)] = engine::eulerToQuat(Vec3(-s.armsForward * 0.3f, 0, 0));
    skin.posture[static_cast<size_t>(EJoint::ArmLowerR)] = engine::eulerToQuat(Vec3(-s.armsForward * 0.2f, 0, 0));
  }
  // Gives the skin its stance before any clip plays, which is also what the first blend starts
  // from.
  for (size_t j = 0; j < kJointCount; ++j) skin.joints[j]->setLocalRotation(skin.posture[j]);
}

// Before a skin is shown this gives the first kind of the set. Skins and specs share one index, so
// the catalogue's order must match the order of building.
const FigureBuild& CharacterFigure::Look() const {
  const auto& specs = _set == ESet::Zombies ? FigureCatalog::Zombies() : FigureCatalog::Refugees();
  return specs[static_cast<size_t>(std::max(0, _cur))];
}

// Needs a set with at least one skin, since a bad index falls back to 0.
void CharacterFigure::ShowSkin(int index) {
  if (index < 0 || index >= SkinCount()) index = 0;
  if (_cur == index) return;
  if (_cur >= 0) _skins[static_cast<size_t>(_cur)].root->setActive(false);
  _cur = index;
  _skins[static_cast<size_t>(_cur)].root->setActive(true);
  // The stored starting pose was read from the skin that is now hidden, so the running blend is
  // dropped and the new skin takes the clip's pose at once.
  _fadeLeft = 0.f;
}

// The node belongs to the skin shown now. After ShowSkin changes the skin, a node fetched earlier
// is part of a hidden body and has to be fetched again.
Node* CharacterFigure::Joint(EJoint j) const {
  if (_cur < 0) return nullptr;
  return _skins[static_cast<size_t>(_cur)].joints[static_cast<size_t>(j)];
}

Node* CharacterFigure::HeadLock() const { return _cur < 0 ? nullptr : _skins[static_cast<size_t>(_cur)].headLock; }

// Scales the parent of the skins, so the size holds for whichever skin is shown and the
// character's own node keeps its scale.
void CharacterFigure::SetBodyScale(float s) { _skinsRoot->setLocalScale(Vec3(s)); }

void CharacterFigure::onEnable() {
  _ani = node().getComponent<engine::Animator>();
  if (_ani && _ani->graph()) PreloadClips(_ani->graph());
  // -2 equals neither a real state nor the negative value for none, so the first Animate after
  // enabling looks the clip up afresh.
  _clipState = -2;
  _clip = nullptr;
  _fadeLeft = 0.f;
}

void CharacterFigure::onLateUpdate() { Animate(engine::Time::deltaTime()); }

namespace {
// Clips by (graph, state, parameter value), resolved once for the whole run.
struct ClipKey {
  // Graphs are told apart by address, so a graph has to stay alive while its entries are in use.
  const void* graph;
  int state;
  int value;
  bool operator<(const ClipKey& o) const { return std::tie(graph, state, value) < std::tie(o.graph, o.state, o.value); }
};
// The map owns the clips and drops none of them, which keeps the plain pointers that ClipFor hands
// out, and that figures store, valid.
std::map<ClipKey, std::shared_ptr<const JointClip>>& ResolvedClips() {
  static std::map<ClipKey, std::shared_ptr<const JointClip>> m;
  return m;
}

// The clip a state plays at a value of its parameter ("zombie_walk{WalkIndex}" at 2 is
// "zombie_walk2"), loaded on first use; a state without a clip gives none.
const JointClip* ClipFor(const engine::AnimatorGraph* g, int state, int value) {
  const ClipKey key{g, state, value};
  auto& cache = ResolvedClips();
  auto it = cache.find(key);
  if (it == cache.end()) {
    std::string name = g->states()[static_cast<size_t>(state)].clip;
    const auto open = name.find('{');
    // Only the braces and what they enclose are replaced; text after them is kept. A pattern must
    // have its closing brace.
    if (open != std::string::npos) name = name.substr(0, open) + std::to_string(value) + name.substr(name.find('}', open) + 1);
    // A null result is stored too, so a state or value without a clip is not searched for again
    // each time it comes up.
    it = cache.emplace(key, name.empty() ? nullptr : JointClip::Load(name)).first;
  }
  return it->second.get();
}
}  // namespace

// Every clip loaded under a cover (start-up, or the first figure's stage load), so no clip is
// read from disk in the middle of a battle.
void CharacterFigure::PreloadClips(const engine::AnimatorGraph* g) {
  if (!g) return;
  static std::vector<const engine::AnimatorGraph*> done;
  if (std::find(done.begin(), done.end(), g) != done.end()) return;
  done.push_back(g);
  const auto& states = g->states();
  for (size_t s = 0; s < states.size(); ++s) {
    const int state = static_cast<int>(s);
    if (states[s].clip.find('{') == std::string::npos) {
      ClipFor(g, state, 0);
      continue;
    }
    // The load happens in the loop's condition, which ends at the first null or at 32 values.
    // Variants must be numbered without gaps from 0: with 0, 1 and 3 present, the loop stops at 2
    // and 3 is read only when it is first played.
    for (int value = 0; value < 32 && ClipFor(g, state, value); ++value) {}
  }
}

// Finds the clip for the animator's present state and parameter value. The caller must store the
// result in _clip, because the unchanged case returns that field instead of searching the map
// again.
const JointClip* CharacterFigure::ResolveClip() {
  const engine::AnimatorGraph* g = _ani->graph();
  const int state = _ani->currentState();
  if (!g || state < 0) return nullptr;
  if (state != _clipState) {
    const std::string& pattern = g->states()[static_cast<size_t>(state)].clip;
    _clipState = state;
    _clipParam = -1;
    const auto open = pattern.find('{');
    if (open != std::string::npos) {
      const auto close = pattern.find('}', open);
      // In "zombie_walk{WalkIndex}" the braces are at 11 and 21, so this takes 9 characters from
      // 12, the name WalkIndex.
      _clipParam = _ani->paramId(pattern.substr(open + 1, close - open - 1));
    }
    // A value no parameter is expected to hold, so the comparison below fails after a change of
    // state even when the parameter's number stays the same.
    _clipParamValue = std::numeric_limits<int>::min();
  }
  // A state without a parameter uses 0, the same value PreloadClips passes, so it finds the clip
  // already loaded.
  const int value = _clipParam >= 0 ? _ani->getInt(_clipParam) : 0;
  if (value == _clipParamValue) return _clip;
  _clipParamValue = value;
  return ClipFor(g, state, value);
}

void CharacterFigure::Animate(float dt) {
  if (_cur < 0 || !_ani || !_ani->graph()) return;
  const JointClip* clip = ResolveClip();
  if (clip != _clip) {
    // Blend from wherever the joints are now into the new clip.
    const Skin& skin = _skins[static_cast<size_t>(_cur)];
    // Reading the joints themselves, not the old clip, lets a change in the middle of a blend
    // carry on from the pose on screen without a jump.
    for (size_t j = 0; j < kJointCount; ++j) _fadeFrom[j] = skin.joints[j]->localRotation();
    _fadeFromPelvis = skin.joints[0]->localPosition();
    _fadeLeft = _clip || clip ? FadeSeconds : 0.f;
    _clip = clip;
  }
  // Without a clip the joints stay as they were last posed.
  if (!_clip) return;
  _fadeLeft = std::max(0.f, _fadeLeft - dt);
  // The weight of the new clip rises from 0 to 1 as the time left runs out: with 0.18 s to blend
  // and a dt of 0.09, the first frame gives 0.5 and the next 1.
  Apply(_clip, _ani->stateTime(), _fadeLeft > 0.f ? 1.f - _fadeLeft / FadeSeconds : 1.f);
}

// Ends a running blend but leaves _clip alone, so an enabled figure with an animator and a clip is
// posed from that clip again on its next Animate.
void CharacterFigure::Pose(const JointClip& clip, float t) {
  if (_cur < 0) return;
  _fadeLeft = 0.f;
  Apply(&clip, t, 1.f);
}

// Needs a shown skin and a clip; both callers check this first. Only the pelvis is moved, and the
// other joints are just rotated, so the bones keep their lengths.
void CharacterFigure::Apply(const JointClip* clip, float t, float fade) {
  const Skin& skin = _skins[static_cast<size_t>(_cur)];
  const float ct = clip->Fold(t);
  const engine::Quat identity(1.f, 0.f, 0.f, 0.f);
  for (size_t j = 0; j < kJointCount; ++j) {
    // The clip says how much of the kind's stance stays under its motion: 1 or more keeps it whole
    // and skips the interpolation, 0.5 keeps half, and 0 none.
    const engine::Quat posture = clip->posture >= 1.f ? skin.posture[j] : glm::slerp(identity, skin.posture[j], clip->posture);
    engine::Quat q = posture * clip->Rotation(static_cast<int>(j), ct);
    if (fade < 1.f) q = glm::slerp(_fadeFrom[j], q, fade);
    // The look is shared by the neck and the head.
    if (_lookPitch != 0.f && (j == static_cast<size_t>(EJoint::Neck) || j == static_cast<size_t>(EJoint::Head)))
      q = q * engine::eulerToQuat(Vec3(_lookPitch * 0.5f, 0.f, 0.f));
    skin.joints[j]->setLocalRotation(q);
  }
  // The offset grows with leg length, one to one at a pelvis height of 0.9. At 0.81 an offset of
  // -0.1 becomes -0.09, so short figures do not sink too far.
  Vec3 pelvis = skin.pelvisBind + clip->PelvisOffset(ct) * (skin.pelvisBind.y / 0.9f);
  if (fade < 1.f) pelvis = glm::mix(_fadeFromPelvis, pelvis, fade);
  // Index 0 has to be the pelvis, here and where Animate stores the position to blend from.
  skin.joints[0]->setLocalPosition(pelvis);
}
