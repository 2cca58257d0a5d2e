/*
 * Registers the engine's audio and render components and then the pool's own types, each under the
 * string a template uses. Factories with parameters read them straight from the JSON object. A
 * reference to another node takes two steps: the path is resolved while the component is made, and
 * the component on that node is fetched after the build.
 */
#include "game/pool/PoolComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Node.h"
#include "game/pool/FxExplosion.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolLogicMsg.h"
#include "game/pool/PrefabFxAuto.h"
#include "game/pool/PrefabLogic.h"
#include "game/pool/PrefabMusic.h"
#include "game/pool/PrefabObj.h"
#include "game/pool/PrefabSound.h"

namespace {
template <typename T> void addAudio(const char* type) {
  engine::ComponentRegistry::add(type, [](const nlohmann::json& p, engine::Node&, engine::TemplateContext&) {
    auto c = std::make_unique<T>();
    // A missing "clips" key gives an empty array and thus no clips, while an entry that is not a
    // string makes get throw. Clips the library cannot supply are skipped.
    for (const auto& name : p.value("clips", nlohmann::json::array()))
      if (auto clip = engine::AudioLibrary::get(name.get<std::string>())) c->clips.push_back(std::move(clip));
    return c;
  });
}
}  // namespace

void RegisterPoolComponents() {
  using engine::ComponentRegistry;
  engine::registerAudioComponents();
  engine::registerRenderComponents();
  ComponentRegistry::addSimple<PrefabObject>("PrefabObject");
  ComponentRegistry::addSimple<PrefabObj>("PrefabObj");
  ComponentRegistry::addSimple<PrefabLogic>("PrefabLogic");
  addAudio<PrefabSound>("PrefabSound");
  addAudio<PrefabMusic>("PrefabMusic");
  ComponentRegistry::addSimple<PrefabFxAuto>("PrefabFxAuto");
  ComponentRegistry::add("FxExplosion", [](const nlohmann::json& p, engine::Node&, engine::TemplateContext& ctx) {
    auto c = std::make_unique<FxExplosion>();
    c->destroyTime = p.value("destroyTime", 10.f);
    c->lightDuration = p.value("lightDuration", 0.02f);
    // The check is required because operator[] on a const JSON object must not be given an absent
    // key.
    if (p.contains("lightFlash")) {
      // The raw pointer stays valid when ownership is returned below, since moving a unique_ptr
      // does not move the object.
      FxExplosion* self = c.get();
      engine::Node* where = ctx.resolve(p["lightFlash"].get<std::string>());
      // Deferred because the target node may not have its PointLight yet; an unresolved path
      // leaves the light null.
      ctx.afterBuild([self, where] { self->lightFlash = where ? where->getComponent<engine::PointLight>() : nullptr; });
    }
    return c;
  });
  ComponentRegistry::addSimple<PoolItemMsg>("PoolItemMsg");
  ComponentRegistry::addSimple<PoolLogicMsg>("PoolLogicMsg");
  ComponentRegistry::addSimple<PoolFxMsg>("PoolFxMsg");
  ComponentRegistry::addSimple<PoolAudioMsg>("PoolAudioMsg");
}
