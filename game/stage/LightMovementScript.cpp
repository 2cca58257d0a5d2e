/*
 * Makes a light waver by drifting its node and varying its intensity with gradient noise. Either
 * of two battle events starts it; from then on onUpdate feeds Step, which picks targets around
 * StartPos, eases the node toward them and samples PerlinNoise along _time for the brightness.
 */
#include "game/stage/LightMovementScript.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/render/PointLight.h"
#include "engine/scene/Node.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"

namespace {
using H = EventSystemEx::EventHandler;

// Blend weight that is flat at 0 and 1, so neighbouring noise cells join without a visible edge;
// 0.5 gives 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
// Gives each lattice point a fixed angle from 0 to 2π. The arithmetic is unsigned so that overflow
// and negative coordinates wrap in a defined way.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f * 6.2831853f;
}
float Grad(int ix, int iy, float dx, float dy) {
  const float a = Hash(ix, iy);
  return std::cos(a) * dx + std::sin(a) * dy;
}
}  // namespace

float LightMovementScript::PerlinNoise(float x, float y) {
  // floor rounds negative values down where a plain cast would not: -0.3 lies in cell -1 with fx
  // 0.7.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const float u = Fade(fx), v = Fade(fy);
  const float n00 = Grad(x0, y0, fx, fy), n10 = Grad(x0 + 1, y0, fx - 1.f, fy);
  const float n01 = Grad(x0, y0 + 1, fx, fy - 1.f), n11 = Grad(x0 + 1, y0 + 1, fx - 1.f, fy - 1.f);
  const float nx0 = n00 + (n10 - n00) * u, nx1 = n01 + (n11 - n01) * u;
  // Unit gradients keep the blend within about ±0.7071, so this scale maps it to 0 to 1; at a
  // lattice point the result is 0.5.
  return 0.5f + (nx0 + (nx1 - nx0) * v) * 0.7071f;
}

void LightMovementScript::onCreate() {
  _light = node().getComponent<engine::PointLight>();
  EventSystemEx::Register<EGameEvent::GameFsmBattleReady>(H::Of<&LightMovementScript::StartFlicker>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleEnter>(H::Of<&LightMovementScript::StartFlicker>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(H::Of<&LightMovementScript::StopFlicker>(this));
}

void LightMovementScript::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleReady>(H::Of<&LightMovementScript::StartFlicker>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleEnter>(H::Of<&LightMovementScript::StartFlicker>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(H::Of<&LightMovementScript::StopFlicker>(this));
}

void LightMovementScript::StartFlicker() {
  // A second start event must not take an already drifted position as StartPos.
  if (_isActive) return;
  StartPos = node().localPosition();
  randomPos = StartPos;
  // A random row of the noise keeps lights that start together from flickering in step.
  random = engine::Random::range(0.f, 25000.f);
  _time = 0.f;
  _isActive = true;
}

void LightMovementScript::onUpdate() {
  if (_isActive) Step(engine::Time::deltaTime());
}

void LightMovementScript::Step(float dt) {
  _time += dt;
  if (TimeSinceRandomRefresh > 0.1f) {
    // A random point inside the unit sphere.
    engine::Vec3 p;
    // Points are drawn from the cube until one lies in the sphere, which spreads them evenly
    // through it.
    do {
      p = engine::Vec3(engine::Random::range(-1.f, 1.f), engine::Random::range(-1.f, 1.f), engine::Random::range(-1.f, 1.f));
    } while (glm::dot(p, p) > 1.f);
    randomPos = StartPos + p;
    TimeSinceRandomRefresh = 0.f;
  } else {
    TimeSinceRandomRefresh += dt;
  }
  const engine::Vec3 at = node().localPosition();
  // Covers a share of the remaining way, 1% at dt 0.05; the clamp stops a very long frame from
  // overshooting.
  node().setLocalPosition(at + (randomPos - at) * std::clamp(dt * 0.2f, 0.f, 1.f));
  if (_light) _light->setIntensity(minIntensity + std::clamp(PerlinNoise(random, _time), 0.f, 1.f) * (maxIntensity - minIntensity));
}
