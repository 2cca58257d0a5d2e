/*
 * Connects a navigation world to the engine: a factory builds agents from template parameters, and
 * a hook steps the world once it is installed. The one world sits in a file-level shared pointer
 * that install() fills and world() lends out.
 */
#include "engine/nav/NavModule.h"

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"

namespace engine {
namespace {

std::shared_ptr<NavWorld> g_world;

// Sizes must be above 0; speeds and distances must not be negative.
float positive(TemplateParams& p, const char* key, float def) {
  const float v = p.number(key, def);
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with 0 and negatives.
  if (!(v > 0.f)) p.fail(key, "must be above 0");
  return v;
}

float notNegative(TemplateParams& p, const char* key, float def) {
  const float v = p.number(key, def);
  if (v < 0.f) p.fail(key, "must not be negative");
  return v;
}

std::unique_ptr<Component> makeAgent(TemplateParams& p) {
  auto a = std::make_unique<NavAgent>();
  // Fallbacks are read from the new agent itself, so NavAgent stays the one place that sets
  // defaults.
  a->radius = positive(p, "radius", a->radius);
  a->height = positive(p, "height", a->height);
  a->speed = notNegative(p, "speed", a->speed);
  a->acceleration = notNegative(p, "acceleration", a->acceleration);
  a->angularSpeed = notNegative(p, "angularSpeed", a->angularSpeed);
  a->stoppingDistance = notNegative(p, "stoppingDistance", a->stoppingDistance);
  a->autoBraking = p.flag("autoBraking", a->autoBraking);
  a->avoidance = p.flag("avoidance", a->avoidance);
  a->updateRotation = p.flag("updateRotation", a->updateRotation);
  // NavWorld::separate() clamps to the same range and uses priority + 1 as weight: 0 against 99
  // takes 1/101 of a push.
  a->avoidancePriority = p.integer("avoidancePriority", a->avoidancePriority, 0, 99);
  return a;
}

}  // namespace

void NavModule::registerComponents() { ComponentRegistry::add("NavAgent", makeAgent); }

void NavModule::install(Engine& engine) {
  g_world.reset();
  g_world = std::make_shared<NavWorld>();
  registerComponents();
  // Weak, so a hook left by an earlier install() finds its world gone and does nothing.
  std::weak_ptr<NavWorld> weak = g_world;
  engine.addHook(Phase::Navigation, [weak] {
    if (auto w = weak.lock()) w->update(Time::deltaTime());
  });
}

NavWorld* NavModule::world() { return g_world.get(); }

}  // namespace engine
