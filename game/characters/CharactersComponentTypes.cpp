#include "game/characters/CharactersComponentTypes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/RefugeeNpc.h"
#include "game/characters/TargetMeshCollider.h"
#include "game/characters/ZombieNormal.h"
#include "game/characters/ZombieSpawn.h"

void RegisterCharactersComponentTypes() {
  using engine::ComponentRegistry;
  using json = nlohmann::json;
  ComponentRegistry::addSimple<ZombieNormal>("ZombieNormal");
  ComponentRegistry::addSimple<RefugeeNpc>("RefugeeNpc");
  ComponentRegistry::addSimple<RefugeeZero>("RefugeeZero");
  ComponentRegistry::addSimple<CharacterMsg>("CharacterMsg");
  ComponentRegistry::addSimple<ZombieSpawn>("ZombieSpawn");
  ComponentRegistry::add("CharacterFigure", [](const json& p, engine::Node& node, engine::TemplateContext& ctx) {
    const std::string set = p.value("set", "zombies");
    if (set != "zombies" && set != "refugees") throw std::runtime_error(ctx.source() + ": CharacterFigure: set: expected zombies or refugees");
    return std::make_unique<CharacterFigure>(node, set == "zombies" ? CharacterFigure::ESet::Zombies : CharacterFigure::ESet::Refugees);
  });
  ComponentRegistry::add("TargetMeshCollider", [](const json& p, engine::Node&, engine::TemplateContext& ctx) {
    EHitBodyPartType type = EHitBodyPartType::Body;
    const std::string name = p.value("colliderType", "Body");
    if (!HitBodyPartFromName(name.c_str(), type))
      throw std::runtime_error(ctx.source() + ": TargetMeshCollider: colliderType: no body part '" + name + "'");
    return std::make_unique<TargetMeshCollider>(type);
  });
  ComponentRegistry::add("CharacterAnimator", [](const json& p, engine::Node&, engine::TemplateContext& ctx) {
    if (!p.contains("graph") || !p["graph"].is_string()) throw std::runtime_error(ctx.source() + ": CharacterAnimator: graph: expected a path");
    auto graph = engine::AnimatorGraph::load(engine::Template::contentDir() + "/" + p["graph"].get<std::string>());
    return std::make_unique<engine::Animator>(graph);
  });
}
