#include "engine/physics/PhysicsModule.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

std::shared_ptr<PhysicsWorld> g_world;

using json = nlohmann::json;

[[noreturn]] void bad(const TemplateContext& ctx, const char* type, const char* key, const std::string& problem) {
  throw std::runtime_error(concat(ctx.source(), ": ", type, ".", key, ": ", problem));
}

float number(const json& p, const char* key, float fallback, const TemplateContext& ctx, const char* type) {
  auto it = p.find(key);
  if (it == p.end()) return fallback;
  if (!it->is_number()) bad(ctx, type, key, "expected a number");
  return it->get<float>();
}

bool flag(const json& p, const char* key, bool fallback, const TemplateContext& ctx, const char* type) {
  auto it = p.find(key);
  if (it == p.end()) return fallback;
  if (!it->is_boolean()) bad(ctx, type, key, "expected true or false");
  return it->get<bool>();
}

Vec3 vec3(const json& p, const char* key, const Vec3& fallback, const TemplateContext& ctx, const char* type) {
  auto it = p.find(key);
  if (it == p.end()) return fallback;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
    bad(ctx, type, key, "expected [x, y, z]");
  return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

void readCommon(Collider& c, const json& p, const TemplateContext& ctx, const char* type) {
  c.setCenter(vec3(p, "center", Vec3(0.f), ctx, type));
  c.setTrigger(flag(p, "isTrigger", false, ctx, type));
  c.setFriction(number(p, "friction", 0.6f, ctx, type));
  c.setRestitution(number(p, "restitution", 0.f, ctx, type));
}

std::unique_ptr<Component> makeBox(const json& p, Node&, TemplateContext& ctx) {
  auto c = std::make_unique<BoxCollider>(vec3(p, "size", Vec3(1.f), ctx, "BoxCollider"));
  readCommon(*c, p, ctx, "BoxCollider");
  return c;
}

std::unique_ptr<Component> makeSphere(const json& p, Node&, TemplateContext& ctx) {
  auto c = std::make_unique<SphereCollider>(number(p, "radius", 0.5f, ctx, "SphereCollider"));
  readCommon(*c, p, ctx, "SphereCollider");
  return c;
}

std::unique_ptr<Component> makeCapsule(const json& p, Node&, TemplateContext& ctx) {
  const char* type = "CapsuleCollider";
  const float direction = number(p, "direction", 1.f, ctx, type);
  if (direction != 0.f && direction != 1.f && direction != 2.f) bad(ctx, type, "direction", "expected 0 (x), 1 (y) or 2 (z)");
  auto c = std::make_unique<CapsuleCollider>(number(p, "radius", 0.5f, ctx, type), number(p, "height", 2.f, ctx, type),
                                             static_cast<int>(direction));
  readCommon(*c, p, ctx, type);
  return c;
}

std::unique_ptr<Component> makeMesh(const json& p, Node&, TemplateContext& ctx) {
  const char* type = "MeshCollider";
  std::shared_ptr<const CollisionMesh> mesh;
  if (auto it = p.find("mesh"); it != p.end()) {
    if (!it->is_string()) bad(ctx, type, "mesh", "expected a mesh name");
    mesh = MeshCollider::resolveMesh(it->get<std::string>());
    if (!mesh) bad(ctx, type, "mesh", concat("no mesh named \"", it->get<std::string>(), "\""));
  } else {
    auto v = p.find("vertices");
    auto i = p.find("indices");
    if (v == p.end() || i == p.end()) bad(ctx, type, "vertices", "give \"mesh\" or both \"vertices\" and \"indices\"");
    if (!v->is_array() || v->size() % 3 != 0) bad(ctx, type, "vertices", "expected a flat list of x, y, z numbers");
    if (!i->is_array() || i->size() % 3 != 0) bad(ctx, type, "indices", "expected three indices per triangle");
    auto m = std::make_shared<CollisionMesh>();
    for (size_t k = 0; k < v->size(); k += 3) {
      if (!(*v)[k].is_number() || !(*v)[k + 1].is_number() || !(*v)[k + 2].is_number()) bad(ctx, type, "vertices", "expected numbers");
      m->vertices.emplace_back((*v)[k].get<float>(), (*v)[k + 1].get<float>(), (*v)[k + 2].get<float>());
    }
    for (const auto& e : *i) {
      if (!e.is_number_unsigned() || e.get<uint64_t>() >= m->vertices.size()) bad(ctx, type, "indices", "index outside the vertex list");
      m->indices.push_back(e.get<uint32_t>());
    }
    mesh = std::move(m);
  }
  auto c = std::make_unique<MeshCollider>(std::move(mesh));
  readCommon(*c, p, ctx, type);
  return c;
}

std::unique_ptr<Component> makeBody(const json& p, Node&, TemplateContext& ctx) {
  const char* type = "RigidBody";
  auto b = std::make_unique<RigidBody>();
  const float mass = number(p, "mass", 1.f, ctx, type);
  if (!(mass > 0.f)) bad(ctx, type, "mass", "must be above 0");
  b->setMass(mass);
  b->setDrag(number(p, "drag", 0.f, ctx, type));
  b->setAngularDrag(number(p, "angularDrag", 0.05f, ctx, type));
  b->setUseGravity(flag(p, "useGravity", true, ctx, type));
  b->setKinematic(flag(p, "isKinematic", false, ctx, type));
  b->setContinuous(flag(p, "continuous", false, ctx, type));
  return b;
}

}  // namespace

void PhysicsModule::registerComponents() {
  ComponentRegistry::add("BoxCollider", makeBox);
  ComponentRegistry::add("SphereCollider", makeSphere);
  ComponentRegistry::add("CapsuleCollider", makeCapsule);
  ComponentRegistry::add("MeshCollider", makeMesh);
  ComponentRegistry::add("RigidBody", makeBody);
}

void PhysicsModule::install(Engine& engine) {
  // A fresh world per call; a hook left over from an earlier call finds its world gone.
  g_world.reset();
  g_world = std::make_shared<PhysicsWorld>();
  registerComponents();
  std::weak_ptr<PhysicsWorld> weak = g_world;
  engine.addHook(Phase::Physics, [weak] {
    if (auto w = weak.lock()) w->step(Time::deltaTime());
  });
}

PhysicsWorld* PhysicsModule::world() { return g_world.get(); }

}  // namespace engine
