/*
 * Ties the type names used in templates to the code that builds each component. Types without
 * parameters go through addSimple; the others register a factory that reads its parameters when a
 * component is made. Values the factories themselves check are reported through p.fail with the
 * parameter's name.
 */
#include "game/characters/CharactersComponentTypes.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateParams.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/RefugeeNpc.h"
#include "game/characters/TargetMeshCollider.h"
#include "game/characters/ZombieNormal.h"
#include "game/characters/ZombieSpawn.h"

void RegisterCharactersComponentTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::addSimple<ZombieNormal>("ZombieNormal");
  ComponentRegistry::addSimple<RefugeeNpc>("RefugeeNpc");
  ComponentRegistry::addSimple<RefugeeZero>("RefugeeZero");
  ComponentRegistry::addSimple<CharacterMsg>("CharacterMsg");
  ComponentRegistry::addSimple<ZombieSpawn>("ZombieSpawn");
  ComponentRegistry::add("CharacterFigure", [](engine::TemplateParams& p) {
    constexpr const char* kSets[] = {"zombies", "refugees"};
    // The result is an index into kSets, so the order there matters: 0 selects Zombies and any
    // other index Refugees, which a third entry would also get.
    const int set = p.choice("set", 0, kSets);
    return std::make_unique<CharacterFigure>(p.node(), set == 0 ? CharacterFigure::ESet::Zombies : CharacterFigure::ESet::Refugees);
  });
  ComponentRegistry::add("TargetMeshCollider", [](engine::TemplateParams& p) {
    EHitBodyPartType type = EHitBodyPartType::Body;
    const std::string name = p.text("colliderType", "Body");
    // The match is exact and case-sensitive: "Head" is accepted, "head" is reported.
    if (!HitBodyPartFromName(name.c_str(), type)) p.fail("colliderType", "no body part \"" + name + "\"");
    TargetMeshCollider::MakeRoomForHits(p.node());
    return std::make_unique<TargetMeshCollider>(type);
  });
  ComponentRegistry::add("CharacterAnimator", [](engine::TemplateParams& p) {
    const std::string graph = p.text("graph", "");
    if (graph.empty()) p.fail("graph", "expected the path of an animator graph");
    // The graph path is relative to the content folder and includes its own subfolder and
    // extension.
    return std::make_unique<engine::Animator>(engine::AnimatorGraph::load(engine::Template::contentDir() + "/" + graph));
  });
}
