/*
 * Fills the engine's component registry with the pool's types, so that a template can name them by
 * string. Types without parameters use addSimple; the others register a factory that reads its
 * fields from TemplateParams and hands back an owned component. Registration only stores the
 * factories, and components are made when a factory is called.
 */
#include "game/pool/PoolComponentTypes.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/render/PointLight.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"
#include "game/pool/ButtonSound.h"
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
// T fixes the concrete class inside a lambda that captures nothing, so one body serves both audio
// types; T needs a clips list.
template <typename T> void addAudio(const char* type) {
  engine::ComponentRegistry::add(type, [](engine::TemplateParams& p) {
    auto c = std::make_unique<T>();
    // Clip names of the audio library; a clip the library does not hold (no audio device) is left out.
    for (const std::string& name : p.texts("clips"))
      if (auto clip = engine::AudioLibrary::get(name)) c->clips.push_back(std::move(clip));
    return c;
  });
}
}  // namespace

void RegisterPoolComponentTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::addSimple<PrefabObject>("PrefabObject");
  ComponentRegistry::addSimple<PrefabObj>("PrefabObj");
  ComponentRegistry::addSimple<PrefabLogic>("PrefabLogic");
  addAudio<PrefabSound>("PrefabSound");
  addAudio<PrefabMusic>("PrefabMusic");
  ComponentRegistry::addSimple<PrefabFxAuto>("PrefabFxAuto");
  // An absent number falls back to the default given here. The light is another component, so it
  // is linked by parameter name instead of being read as a value.
  ComponentRegistry::add("FxExplosion", [](engine::TemplateParams& p) {
    auto c = std::make_unique<FxExplosion>();
    c->destroyTime = p.number("destroyTime", 10.f);
    c->lightDuration = p.number("lightDuration", 0.02f);
    p.link(c->lightFlash, "lightFlash");
    return c;
  });
  // The text is matched against kTypeNames, with pks_ButtonNormal as the default choice.
  ComponentRegistry::add("ButtonSound", [](engine::TemplateParams& p) {
    auto c = std::make_unique<ButtonSound>();
    c->_buttonType = p.choice("buttonType", ButtonSound::ButtonType::pks_ButtonNormal, ButtonSound::kTypeNames);
    return c;
  });
  ComponentRegistry::addSimple<PoolItemMsg>("PoolItemMsg");
  ComponentRegistry::addSimple<PoolLogicMsg>("PoolLogicMsg");
  ComponentRegistry::addSimple<PoolFxMsg>("PoolFxMsg");
  ComponentRegistry::addSimple<PoolAudioMsg>("PoolAudioMsg");
}
