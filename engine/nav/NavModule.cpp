#include "engine/nav/NavModule.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

std::shared_ptr<NavWorld> g_world;

using json = nlohmann::json;

[[noreturn]] void bad(const TemplateContext& ctx, const char* key, const std::string& problem) {
  throw std::runtime_error(concat(ctx.source(), ": NavAgent.", key, ": ", problem));
}

void number(const json& p, const char* key, float& out, const TemplateContext& ctx, bool positive = false) {
  auto it = p.find(key);
  if (it == p.end()) return;
  if (!it->is_number()) bad(ctx, key, "expected a number");
  out = it->get<float>();
  if (out < 0.f || (positive && out == 0.f)) bad(ctx, key, positive ? "must be above 0" : "must not be negative");
}

void flag(const json& p, const char* key, bool& out, const TemplateContext& ctx) {
  auto it = p.find(key);
  if (it == p.end()) return;
  if (!it->is_boolean()) bad(ctx, key, "expected true or false");
  out = it->get<bool>();
}

std::unique_ptr<Component> makeAgent(const json& p, Node&, TemplateContext& ctx) {
  auto a = std::make_unique<NavAgent>();
  number(p, "radius", a->radius, ctx, true);
  number(p, "height", a->height, ctx, true);
  number(p, "speed", a->speed, ctx);
  number(p, "acceleration", a->acceleration, ctx);
  number(p, "angularSpeed", a->angularSpeed, ctx);
  number(p, "stoppingDistance", a->stoppingDistance, ctx);
  flag(p, "autoBraking", a->autoBraking, ctx);
  flag(p, "avoidance", a->avoidance, ctx);
  flag(p, "updateRotation", a->updateRotation, ctx);
  if (auto it = p.find("avoidancePriority"); it != p.end()) {
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 99) bad(ctx, "avoidancePriority", "expected a whole number 0..99");
    a->avoidancePriority = it->get<int>();
  }
  return a;
}

}  // namespace

void NavModule::registerComponents() { ComponentRegistry::add("NavAgent", makeAgent); }

void NavModule::install(Engine& engine) {
  g_world.reset();
  g_world = std::make_shared<NavWorld>();
  registerComponents();
  std::weak_ptr<NavWorld> weak = g_world;
  engine.addHook(Phase::Navigation, [weak] {
    if (auto w = weak.lock()) w->update(Time::deltaTime());
  });
}

NavWorld* NavModule::world() { return g_world.get(); }

}  // namespace engine
