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

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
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

namespace {

using engine::Node;
using engine::TemplateContext;
using json = nlohmann::json;
namespace rj = engine::renderjson;

Node* PathAt(const json& p, const char* key, TemplateContext& ctx) {
  if (!p.contains(key)) return nullptr;
  const std::string path = rj::text(p, key, "", ctx.source());
  Node* n = ctx.resolve(path);
  if (!n) rj::fail(ctx.source() + ": " + key, "no node at \"" + path + "\"");
  return n;
}

template <typename T> void LinkAt(T*& field, const json& p, const char* key, TemplateContext& ctx) {
  Node* n = PathAt(p, key, ctx);
  if (!n) return;
  T** slot = &field;
  ctx.afterBuild([slot, n] { *slot = n->getComponent<T>(); });
}

}  // namespace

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
  ComponentRegistry::add("WarningSound", [](const json& p, Node&, TemplateContext&) {
    auto c = std::make_unique<WarningSound>();
    c->strSound = p.value("strSound", "");
    c->radius = p.value("radius", 10.f);
    return c;
  });
  ComponentRegistry::add("SceneLayout", [](const json& p, Node& node, TemplateContext& ctx) {
    const std::string path = rj::text(p, "layout", "", ctx.source());
    auto layout = SceneLayout::Load(path);
    if (!layout) rj::fail(ctx.source() + ": layout", "no scene layout \"" + path + "\"");
    // The nodes exist before the template's other components resolve their paths.
    layout->Build(node, nullptr);
    return std::make_unique<engine::Component>();
  });
  ComponentRegistry::add("GameEnvironment", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<GameEnvironment>();
    LinkAt(c->commonLight, p, "commonLight", ctx);
    LinkAt(c->targetLight, p, "targetLight", ctx);
    LinkAt(c->curCamera, p, "camera", ctx);
    return c;
  });
  ComponentRegistry::add("LightningScript", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<LightningScript>();
    const std::string& w = ctx.source();
    c->minIntensity = rj::number(p, "minIntensity", c->minIntensity, w);
    c->maxIntensity = rj::number(p, "maxIntensity", c->maxIntensity, w);
    c->lightDuration = rj::number(p, "lightDuration", c->lightDuration, w);
    c->minFlashDelay = rj::number(p, "minFlashDelay", c->minFlashDelay, w);
    c->maxFlashDelay = rj::number(p, "maxFlashDelay", c->maxFlashDelay, w);
    c->minDelay = rj::number(p, "minDelay", c->minDelay, w);
    c->maxDelay = rj::number(p, "maxDelay", c->maxDelay, w);
    c->minSize = rj::number(p, "minSize", c->minSize, w);
    c->maxSize = rj::number(p, "maxSize", c->maxSize, w);
    c->lightningBackgroundColor = rj::color(p, "lightningBackgroundColor", c->lightningBackgroundColor, w);
    LinkAt(c->lightObject, p, "light", ctx);
    if (p.contains("bolts")) {
      if (!p["bolts"].is_array()) rj::fail(w + ": bolts", "expected a list of node paths");
      for (const json& b : p["bolts"]) {
        if (!b.is_string()) rj::fail(w + ": bolts", "expected node paths");
        Node* n = ctx.resolve(b.get<std::string>());
        if (!n) rj::fail(w + ": bolts", "no node at \"" + b.get<std::string>() + "\"");
        c->lightningSprites.push_back(n);
      }
    }
    return c;
  });
  ComponentRegistry::add("LightMovementScript", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<LightMovementScript>();
    c->minIntensity = rj::number(p, "minIntensity", c->minIntensity, ctx.source());
    c->maxIntensity = rj::number(p, "maxIntensity", c->maxIntensity, ctx.source());
    return c;
  });
  ComponentRegistry::add("ObjRotation", [](const json& p, Node&, TemplateContext& ctx) {
    auto c = std::make_unique<ObjRotation>();
    const std::string type = rj::text(p, "rotationType", "Cloud", ctx.source());
    if (type != "Cloud") rj::fail(ctx.source() + ": rotationType", "\"" + type + "\" is not a rotation type (Cloud)");
    return c;
  });
}
