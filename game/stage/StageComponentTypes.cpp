#include "game/stage/StageComponentTypes.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "game/stage/ExitDoor.h"
#include "game/stage/ExplosionBarrel.h"
#include "game/stage/ExplosionDebris.h"
#include "game/stage/ExplosiveBarrelPiece.h"
#include "game/stage/GameTalkMsg.h"
#include "game/stage/StageItemAlarmBase.h"
#include "game/stage/WarningSound.h"

void RegisterStageComponentTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::addSimple<ExplosionBarrel>("ExplosionBarrel");
  ComponentRegistry::addSimple<StageItemAlarmBase>("StageItemAlarmBase");
  ComponentRegistry::addSimple<ExitDoor>("ExitDoor");
  ComponentRegistry::addSimple<ExplosiveBarrelPiece>("ExplosiveBarrelPiece");
  ComponentRegistry::addSimple<ExplosionDebris>("ExplosionDebris");
  ComponentRegistry::addSimple<GameTalkMsg>("GameTalkMsg");
  ComponentRegistry::addSimple<StageItemObjBase>("StageItemObjBase");
  ComponentRegistry::add("WarningSound", [](const nlohmann::json& p, engine::Node&, engine::TemplateContext&) {
    auto c = std::make_unique<WarningSound>();
    c->strSound = p.value("strSound", "");
    c->radius = p.value("radius", 10.f);
    return c;
  });
}
