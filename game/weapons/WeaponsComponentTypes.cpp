// Parameters of the weapons' template component types (node paths relative to the template
// root; every field optional):
//   WeaponAnimator    graph "Animators/<name>.json": the weapon's animation state machine
//   WeaponControllerSniper1/2/3, WeaponControllerRocket, AssaultRifle
//                     cameraRoot, objBullet, tfFireFog (paths); the rifles also bulletForce 400
//                     and Silencers ["path", ...] (one per silencer level, in level order)
//   WeaponViewAnim    blendTime 0.06
//   SniperBullet      destroyAfter 3
//   BulletHitFlag     (none)
//   PlayerController, PlayerRotation  (none)
#include "game/weapons/WeaponsComponentTypes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/weapons/AssaultRifle.h"
#include "game/weapons/BulletHitFlag.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/PlayerRotation.h"
#include "game/weapons/SniperBullet.h"
#include "game/weapons/WeaponControllerRocket.h"
#include "game/weapons/WeaponControllerSniper1.h"
#include "game/weapons/WeaponControllerSniper2.h"
#include "game/weapons/WeaponControllerSniper3.h"
#include "game/weapons/WeaponViewAnim.h"

namespace {

using engine::ComponentRegistry;
using engine::Node;
using engine::TemplateContext;
using json = nlohmann::json;

Node* NodeAt(const json& p, const char* key, TemplateContext& ctx) {
  if (!p.contains(key)) return nullptr;
  if (!p[key].is_string()) throw std::runtime_error(ctx.source() + ": " + key + ": expected a node path");
  Node* n = ctx.resolve(p[key].get<std::string>());
  if (!n) throw std::runtime_error(ctx.source() + ": " + key + ": no node at '" + p[key].get<std::string>() + "'");
  return n;
}

void Common(WeaponControllerBase& w, const json& p, TemplateContext& ctx) {
  w.cameraRoot = NodeAt(p, "cameraRoot", ctx);
  w.objBullet = NodeAt(p, "objBullet", ctx);
  w.tfFireFog = NodeAt(p, "tfFireFog", ctx);
}

template <typename T> void Weapon(const char* name) {
  ComponentRegistry::add(name, [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<T>();
    Common(*c, p, ctx);
    return c;
  });
}

template <typename T> void Rifle(const char* name) {
  ComponentRegistry::add(name, [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<T>();
    Common(*c, p, ctx);
    c->bulletForce = p.value("bulletForce", c->bulletForce);
    if (p.contains("Silencers")) {
      if (!p["Silencers"].is_array()) throw std::runtime_error(ctx.source() + ": Silencers: expected a list of node paths");
      for (const auto& path : p["Silencers"]) {
        Node* n = path.is_string() ? ctx.resolve(path.get<std::string>()) : nullptr;
        if (!n) throw std::runtime_error(ctx.source() + ": Silencers: no node at " + path.dump());
        c->Silencers.push_back(n);
      }
    }
    return c;
  });
}

}  // namespace

void RegisterWeaponsComponentTypes() {
  ComponentRegistry::addSimple<PlayerController>("PlayerController");
  ComponentRegistry::addSimple<PlayerRotation>("PlayerRotation");
  ComponentRegistry::addSimple<BulletHitFlag>("BulletHitFlag");
  ComponentRegistry::add("WeaponAnimator", [](const json& p, Node&, TemplateContext& ctx) {
    if (!p.contains("graph") || !p["graph"].is_string()) throw std::runtime_error(ctx.source() + ": graph: expected the graph's path");
    const engine::Engine* eng = engine::Engine::instance();
    const std::string rel = p["graph"].get<std::string>();
    auto graph = engine::AnimatorGraph::load(eng ? eng->contentPath(rel) : rel);
    return std::make_unique<engine::Animator>(graph);
  });
  Rifle<WeaponControllerSniper1>("WeaponControllerSniper1");
  Rifle<WeaponControllerSniper2>("WeaponControllerSniper2");
  Rifle<WeaponControllerSniper3>("WeaponControllerSniper3");
  Weapon<WeaponControllerRocket>("WeaponControllerRocket");
  Weapon<AssaultRifle>("AssaultRifle");
  ComponentRegistry::add("WeaponViewAnim", [](const json& p, Node&, TemplateContext&) {
    auto c = std::make_unique<WeaponViewAnim>();
    c->blendTime = p.value("blendTime", c->blendTime);
    return c;
  });
  ComponentRegistry::add("SniperBullet", [](const json& p, Node&, TemplateContext&) {
    auto c = std::make_unique<SniperBullet>();
    c->destroyAfter = p.value("destroyAfter", c->destroyAfter);
    return c;
  });
}
