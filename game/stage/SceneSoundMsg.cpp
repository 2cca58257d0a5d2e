/*
 * Battle events switch a countdown held in static state on and off, and the frame update runs it
 * down, playing one sound at each expiry.
 */
#include "game/stage/SceneSoundMsg.h"

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/pool/PoolAudioMsg.h"

namespace {
using H = EventSystemEx::EventHandler;
}

void SceneSoundMsg::onCreate() {
  EventSystemEx::Register<EGameEvent::GameFsmBattleReady>(H::Static<&SceneSoundMsg::Start>());
  EventSystemEx::Register<EGameEvent::GameFsmBattleEnter>(H::Static<&SceneSoundMsg::Start>());
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(H::Static<&SceneSoundMsg::Stop>());
}

void SceneSoundMsg::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleReady>(H::Static<&SceneSoundMsg::Start>());
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleEnter>(H::Static<&SceneSoundMsg::Start>());
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(H::Static<&SceneSoundMsg::Stop>());
}

// A second start event while already playing only draws a new delay, since there is a single
// shared countdown.
void SceneSoundMsg::Start() {
  isPlay = true;
  timeDown = static_cast<float>(engine::Random::rangeIntInclusive(8, 17));
  // Zero elapsed time leaves the new delay, at least 8, above zero, so no sound plays here.
  Step(0.f);
}

void SceneSoundMsg::onUpdate() {
  if (isPlay) Step(engine::Time::deltaTime());
}

// Runs regardless of isPlay; onUpdate does that check.
void SceneSoundMsg::Step(float dt) {
  timeDown -= dt;
  if (timeDown > 0.f) return;
  // Overshoot is dropped: with 0.01 s left, a 0.05 s frame plays once and the next wait is a full
  // draw.
  timeDown = static_cast<float>(engine::Random::rangeIntInclusive(8, 17));
  PoolAudioMsg::PlaySound2d("pksSceneSound1");
}
