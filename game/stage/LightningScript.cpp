/*
 * Plays a repeating lightning strike as a timed chain of phases: a flash, a gap, a second flash
 * with thunder, then a long pause. Events supply the camera, its normal background colour and the
 * start signal _begin, which is static and so shared by all instances. While it is set, onUpdate
 * feeds the frame time to Step, which counts _wait down and calls FlashOn and FlashOff as the
 * phases change. Disabling an instance ends a lit flash and clears _begin, so strikes resume only
 * once it is set again.
 */
#include "game/stage/LightningScript.h"

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/StageSo.h"
#include "game/flow/FlowEvents.h"
#include "game/pool/PoolEvents.h"
#include "game/stage/StageEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

void LightningScript::onCreate() {
  EventSystemEx::Register<EGameEvent::SyncMainCamera>(PH::Of<&LightningScript::EsSyncMainCamera>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleEnter>(H::Of<&LightningScript::EsBattleEnter>(this));
  EventSystemEx::Register<EGameEvent::SyncMainCameraColor>(PH::Of<&LightningScript::EsSyncMainCameraColor>(this));
}

// Removes the same three handlers that onCreate registered; each is bound to this and must not be
// called once the component is gone.
void LightningScript::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::SyncMainCamera>(PH::Of<&LightningScript::EsSyncMainCamera>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleEnter>(H::Of<&LightningScript::EsBattleEnter>(this));
  EventSystemEx::UnRegister<EGameEvent::SyncMainCameraColor>(PH::Of<&LightningScript::EsSyncMainCameraColor>(this));
}

void LightningScript::onEnable() {
  // The sky is dark until the first strike.
  if (lightObject) lightObject->setEnabled(false);
  for (engine::Node* n : lightningSprites)
    if (n) n->setActive(false);
}

void LightningScript::onDisable() {
  _begin = false;
  // Flashing() reads _phase, so this test has to come before the reset to Idle, or the light, the
  // bolt and the background would stay lit.
  if (Flashing()) FlashOff();
  _phase = Phase::Idle;
  isWaiting = false;
}

void LightningScript::EsSyncMainCamera(const EventCamera& e) { gunCamera = e.Value; }

void LightningScript::EsSyncMainCameraColor(const SceneCameraInfo& e) { mainBackgroundColor = e.Color; }

void LightningScript::onUpdate() {
  if (_begin) Step(engine::Time::deltaTime());
}

void LightningScript::Step(float dt) {
  // Drawn every frame: the values in force when a wait starts are the ones used.
  delay = engine::Random::range(minDelay, maxDelay);
  flashDelay = engine::Random::range(minFlashDelay, maxFlashDelay);
  if (_phase == Phase::Idle) {
    isWaiting = true;
    FlashOn(false);
    _phase = Phase::Flash1;
    _wait = lightDuration;
    return;
  }
  // With a lightDuration of 0.025 and steps of 0.016 s, _wait goes 0.025, 0.009, -0.007, so the
  // flash ends on the second step after it began. The overrun is not carried into the next wait,
  // and one step changes the phase at most once.
  _wait -= dt;
  if (_wait > 0.f) return;
  switch (_phase) {
    case Phase::Flash1:
      FlashOff();
      _phase = Phase::Gap;
      _wait = flashDelay;
      break;
    case Phase::Gap:
      FlashOn(true);
      _phase = Phase::Flash2;
      _wait = lightDuration;
      break;
    case Phase::Flash2:
      FlashOff();
      _phase = Phase::Pause;
      _wait = delay;
      break;
    case Phase::Pause:
      isWaiting = false;
      _phase = Phase::Idle;
      break;
    case Phase::Idle: break;
  }
}

void LightningScript::FlashOn(bool thunder) {
  if (lightObject) {
    lightObject->setIntensity(engine::Random::range(minIntensity, maxIntensity));
    lightObject->setEnabled(true);
  }
  if (gunCamera) gunCamera->setBackgroundColor(lightningBackgroundColor);
  if (!lightningSprites.empty()) {
    // The size is passed as the upper bound, so the index is valid only because the draw excludes
    // it. A null entry shows no bolt, while the light and the background still flash.
    _shown = lightningSprites[static_cast<size_t>(engine::Random::rangeInt(0, static_cast<int>(lightningSprites.size())))];
    if (_shown) {
      lightningPos =
          engine::Vec3(static_cast<float>(engine::Random::rangeInt(-100, 100)), static_cast<float>(engine::Random::rangeInt(12, 28)), 75.f);
      lightningScale = engine::Random::range(minSize, maxSize);
      _shown->setLocalPosition(lightningPos);
      _shown->setLocalScale(engine::Vec3(lightningScale));
      _shown->setActive(true);
    }
  }
  if (thunder) EventSystemEx::Send<EGameEvent::PlaySound>(EventString("pksThunder"));
}

void LightningScript::FlashOff() {
  if (lightObject) lightObject->setEnabled(false);
  if (gunCamera) gunCamera->setBackgroundColor(mainBackgroundColor);
  if (_shown) _shown->setActive(false);
  _shown = nullptr;
}
