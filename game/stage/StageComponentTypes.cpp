// Parameters of the stage folder's template component types (node paths relative to the
// template or scene root; every field optional, defaults in each header):
//   SceneLayout          layout "Scenes/<name>" (builds that layout's nodes inside its own
//                        node; the hub's rooftop is built this way)
//   GameLight            (none: on a DirectionalLight's node)
//   GameEnvironment      commonLight, targetLight (paths to DirectionalLights), camera (path)
//   LightningScript      minIntensity, maxIntensity, lightDuration, minFlashDelay,
//                        maxFlashDelay, minDelay, maxDelay, lightningBackgroundColor, minSize,
//                        maxSize, light (path to a DirectionalLight), bolts [paths]
//   LightMovementScript  minIntensity, maxIntensity (on a PointLight's node)
//   ObjRotation          rotationType "Cloud"
//   LookAtCamera, SceneSoundMsg  (none)
//   ExplosionBarrel, StageItemAlarmBase, ExitDoor, ExplosiveBarrelPiece, ExplosionDebris,
//   GameTalkMsg, StageItemObjBase   (none)
//   WarningSound         strSound "key", radius 10
#include "game/stage/StageComponentTypes.h"

#include <memory>

#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateParams.h"
#include "game/stage/ExitDoor.h"
#include "game/stage/ExplosionBarrel.h"
#include "game/stage/ExplosionDebris.h"
#include "game/stage/ExplosiveBarrelPiece.h"
#include "game/stage/GameEnvironment.h"
#include "game/stage/GameLight.h"
#include "game/stage/GameTalkMsg.h"
#include "game/stage/LightMovementScript.h"
#include "game/stage/LightningScript.h"
#include "game/stage/LookAtCamera.h"
#include "game/stage/ObjRotation.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/SceneSoundMsg.h"
#include "game/stage/StageItemAlarmBase.h"
#include "game/stage/WarningSound.h"

void RegisterStageComponentTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::addSimple<GameLight>("GameLight");
  ComponentRegistry::addSimple<LookAtCamera>("LookAtCamera");
  ComponentRegistry::addSimple<SceneSoundMsg>("SceneSoundMsg");
  ComponentRegistry::addSimple<ExplosionBarrel>("ExplosionBarrel");
  ComponentRegistry::addSimple<StageItemAlarmBase>("StageItemAlarmBase");
  ComponentRegistry::addSimple<ExitDoor>("ExitDoor");
  ComponentRegistry::addSimple<ExplosiveBarrelPiece>("ExplosiveBarrelPiece");
  ComponentRegistry::addSimple<ExplosionDebris>("ExplosionDebris");
  ComponentRegistry::addSimple<GameTalkMsg>("GameTalkMsg");
  ComponentRegistry::addSimple<StageItemObjBase>("StageItemObjBase");
  ComponentRegistry::add("WarningSound", [](engine::TemplateParams& p) {
    auto c = std::make_unique<WarningSound>();
    c->strSound = p.text("strSound", "");
    c->radius = p.number("radius", 10.f);
    return c;
  });
  ComponentRegistry::add("SceneLayout", [](engine::TemplateParams& p) {
    const std::string path = p.text("layout", "");
    if (path.empty()) p.fail("layout", "expected the scene layout's path (\"Scenes/<name>\")");
    auto layout = SceneLayout::Load(path);
    if (!layout) p.fail("layout", "no scene layout \"" + path + "\"");
    // The nodes exist before the template's other components resolve their paths.
    layout->Build(p.node(), nullptr);
    return std::make_unique<engine::Component>();
  });
  ComponentRegistry::add("GameEnvironment", [](engine::TemplateParams& p) {
    auto c = std::make_unique<GameEnvironment>();
    p.link(c->commonLight, "commonLight");
    p.link(c->targetLight, "targetLight");
    p.link(c->curCamera, "camera");
    return c;
  });
  ComponentRegistry::add("LightningScript", [](engine::TemplateParams& p) {
    auto c = std::make_unique<LightningScript>();
    c->minIntensity = p.number("minIntensity", c->minIntensity);
    c->maxIntensity = p.number("maxIntensity", c->maxIntensity);
    c->lightDuration = p.number("lightDuration", c->lightDuration);
    c->minFlashDelay = p.number("minFlashDelay", c->minFlashDelay);
    c->maxFlashDelay = p.number("maxFlashDelay", c->maxFlashDelay);
    c->minDelay = p.number("minDelay", c->minDelay);
    c->maxDelay = p.number("maxDelay", c->maxDelay);
    c->minSize = p.number("minSize", c->minSize);
    c->maxSize = p.number("maxSize", c->maxSize);
    c->lightningBackgroundColor = engine::renderjson::color(p, "lightningBackgroundColor", c->lightningBackgroundColor);
    p.link(c->lightObject, "light");
    c->lightningSprites = p.paths("bolts");
    return c;
  });
  ComponentRegistry::add("LightMovementScript", [](engine::TemplateParams& p) {
    auto c = std::make_unique<LightMovementScript>();
    c->minIntensity = p.number("minIntensity", c->minIntensity);
    c->maxIntensity = p.number("maxIntensity", c->maxIntensity);
    return c;
  });
  ComponentRegistry::add("ObjRotation", [](engine::TemplateParams& p) {
    auto c = std::make_unique<ObjRotation>();
    constexpr const char* kTypes[] = {"Cloud"};
    p.choice("rotationType", 0, kTypes);
    return c;
  });
}

void RegisterSceneLayoutTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::PhysicsModule::registerComponents();
  engine::registerRenderComponents();
  engine::registerAudioComponents();
  RegisterStageComponentTypes();
}
