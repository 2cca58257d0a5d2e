// Parameters of the weapons' template component types (node paths relative to the template
// root; every field optional):
//   WeaponAnimator    graph "Animators/<name>.json": the weapon's animation state machine
//   WeaponControllerSniper1/2/3, WeaponControllerRocket, AssaultRifle
//                     cameraRoot, objBullet, tfFireFog (paths); the rifles and the launcher
//                     also bulletForce 400; the rifles Silencers ["path", ...] (one per
//                     silencer level, in level order)
//   WeaponViewAnim    blendTime 0.06, model "path", hideInStates ["AimPose", ...] (the model hidden there)
//   SniperBullet      destroyAfter 3
//   RocketProjectile  explodeAfter 3 (needs a BoxCollider and a RigidBody on its node)
//   BulletHitFlag     (none)
//   PlayerController, PlayerRotation  (none)
#include "game/weapons/WeaponsComponentTypes.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateParams.h"
#include "game/weapons/AssaultRifle.h"
#include "game/weapons/BulletHitFlag.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/PlayerRotation.h"
#include "game/weapons/RocketProjectile.h"
#include "game/weapons/SniperBullet.h"
#include "game/weapons/WeaponControllerRocket.h"
#include "game/weapons/WeaponControllerSniper1.h"
#include "game/weapons/WeaponControllerSniper2.h"
#include "game/weapons/WeaponControllerSniper3.h"
#include "game/weapons/WeaponViewAnim.h"

namespace {

using engine::ComponentRegistry;
using engine::Node;
using engine::TemplateParams;

void Common(WeaponControllerBase& w, TemplateParams& p) {
  w.cameraRoot = p.path("cameraRoot");
  w.objBullet = p.path("objBullet");
  w.tfFireFog = p.path("tfFireFog");
}

template <typename T> void Weapon(const char* name) {
  ComponentRegistry::add(name, [](TemplateParams& p) {
    auto c = std::make_unique<T>();
    Common(*c, p);
    return c;
  });
}

template <typename T> void Rifle(const char* name) {
  ComponentRegistry::add(name, [](TemplateParams& p) {
    auto c = std::make_unique<T>();
    Common(*c, p);
    c->bulletForce = p.number("bulletForce", c->bulletForce);
    for (const std::string& path : p.texts("Silencers")) {
      Node* n = p.context().resolve(path);
      if (!n) p.fail("Silencers", "no node at \"" + path + "\"");
      c->Silencers.push_back(n);
    }
    return c;
  });
}

}  // namespace

void RegisterWeaponsComponentTypes() {
  ComponentRegistry::addSimple<PlayerController>("PlayerController");
  ComponentRegistry::addSimple<PlayerRotation>("PlayerRotation");
  ComponentRegistry::addSimple<BulletHitFlag>("BulletHitFlag");
  ComponentRegistry::add("WeaponAnimator", [](TemplateParams& p) {
    const std::string rel = p.text("graph", "");
    if (rel.empty()) p.fail("graph", "expected the graph's path");
    // The folder templates are read from (the running engine's, or the one a tool set).
    return std::make_unique<engine::Animator>(engine::AnimatorGraph::load(engine::Template::contentDir() + "/" + rel));
  });
  Rifle<WeaponControllerSniper1>("WeaponControllerSniper1");
  Rifle<WeaponControllerSniper2>("WeaponControllerSniper2");
  Rifle<WeaponControllerSniper3>("WeaponControllerSniper3");
  ComponentRegistry::add("WeaponControllerRocket", [](TemplateParams& p) {
    auto c = std::make_unique<WeaponControllerRocket>();
    Common(*c, p);
    c->bulletForce = p.number("bulletForce", c->bulletForce);
    return c;
  });
  Weapon<AssaultRifle>("AssaultRifle");
  ComponentRegistry::add("WeaponViewAnim", [](TemplateParams& p) {
    auto c = std::make_unique<WeaponViewAnim>();
    c->blendTime = p.number("blendTime", c->blendTime);
    c->model = p.path("model");
    c->hideInStates = p.texts("hideInStates");
    return c;
  });
  ComponentRegistry::add("SniperBullet", [](TemplateParams& p) {
    auto c = std::make_unique<SniperBullet>();
    c->destroyAfter = p.number("destroyAfter", c->destroyAfter);
    return c;
  });
  ComponentRegistry::add("RocketProjectile", [](TemplateParams& p) {
    auto c = std::make_unique<RocketProjectile>();
    c->explodeAfter = p.number("explodeAfter", c->explodeAfter);
    return c;
  });
}
