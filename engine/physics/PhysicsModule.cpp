/*
 * Turns template parameters into physics components and owns the world that simulates them. Each
 * factory reads its values with defaults, reports bad input through the params object and returns
 * a component the caller owns. install() replaces the world, registers the factories by type name,
 * then hooks the new world's step into the physics phase.
 */
#include "engine/physics/PhysicsModule.h"

#include <memory>
#include <nlohmann/json.hpp>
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
#include "engine/scene/TemplateParams.h"

namespace engine {
namespace {

std::shared_ptr<PhysicsWorld> g_world;

using json = nlohmann::json;

void readCommon(Collider& c, TemplateParams& p) {
  c.setCenter(p.vec3("center", Vec3(0.f)));
  c.setTrigger(p.flag("isTrigger", false));
  c.setFriction(p.number("friction", 0.6f));
  c.setRestitution(p.number("restitution", 0.f));
}

std::unique_ptr<Component> makeBox(TemplateParams& p) {
  auto c = std::make_unique<BoxCollider>(p.vec3("size", Vec3(1.f)));
  readCommon(*c, p);
  return c;
}

std::unique_ptr<Component> makeSphere(TemplateParams& p) {
  auto c = std::make_unique<SphereCollider>(p.number("radius", 0.5f));
  readCommon(*c, p);
  return c;
}

std::unique_ptr<Component> makeCapsule(TemplateParams& p) {
  const int direction = p.integer("direction", 1, 0, 2);  // 0 x, 1 y, 2 z
  auto c = std::make_unique<CapsuleCollider>(p.number("radius", 0.5f), p.number("height", 2.f), direction);
  readCommon(*c, p);
  return c;
}

std::unique_ptr<Component> makeMesh(TemplateParams& p) {
  std::shared_ptr<const CollisionMesh> mesh;
  // A mesh name takes precedence: inline vertices and indices beside it are not read.
  if (p.has("mesh")) {
    const std::string name = p.text("mesh", "");
    mesh = MeshCollider::resolveMesh(name);
    if (!mesh) p.fail("mesh", concat("no mesh named \"", name, "\""));
  } else {
    const json* v = p.raw("vertices");
    const json* i = p.raw("indices");
    // The next checks dereference both pointers, so this relies on fail() not returning.
    if (!v || !i) p.fail("vertices", "give \"mesh\" or both \"vertices\" and \"indices\"");
    if (!v->is_array() || v->size() % 3 != 0) p.fail("vertices", "expected a flat list of x, y, z numbers");
    if (!i->is_array() || i->size() % 3 != 0) p.fail("indices", "expected three indices per triangle");
    auto m = std::make_shared<CollisionMesh>();
    for (size_t k = 0; k < v->size(); k += 3) {
      if (!(*v)[k].is_number() || !(*v)[k + 1].is_number() || !(*v)[k + 2].is_number()) p.fail("vertices", "expected numbers");
      m->vertices.emplace_back((*v)[k].get<float>(), (*v)[k + 1].get<float>(), (*v)[k + 2].get<float>());
    }
    for (const auto& e : *i) {
      // The unsigned test turns away negative and fractional values. The range is compared at 64
      // bits, before narrowing, so 4294967296 is rejected instead of wrapping to 0. Twelve numbers
      // make four vertices, so valid indices are 0 to 3.
      if (!e.is_number_unsigned() || e.get<uint64_t>() >= m->vertices.size()) p.fail("indices", "index outside the vertex list");
      m->indices.push_back(e.get<uint32_t>());
    }
    mesh = std::move(m);
  }
  auto c = std::make_unique<MeshCollider>(std::move(mesh));
  readCommon(*c, p);
  return c;
}

std::unique_ptr<Component> makeBody(TemplateParams& p) {
  auto b = std::make_unique<RigidBody>();
  const float mass = p.number("mass", 1.f);
  // Written as a negation so that NaN fails too; mass <= 0 would let it through.
  if (!(mass > 0.f)) p.fail("mass", "must be above 0");
  b->setMass(mass);
  b->setDrag(p.number("drag", 0.f));
  b->setAngularDrag(p.number("angularDrag", 0.05f));
  b->setUseGravity(p.flag("useGravity", true));
  b->setKinematic(p.flag("isKinematic", false));
  b->setContinuous(p.flag("continuous", false));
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
  // The reset above comes first so the old world can let go of its colliders before the new one
  // exists; assignment alone would build the new one beside it.
  g_world = std::make_shared<PhysicsWorld>();
  registerComponents();
  std::weak_ptr<PhysicsWorld> weak = g_world;
  // Capturing the shared pointer instead would keep a replaced world alive and stepping.
  engine.addHook(Phase::Physics, [weak] {
    // The locked pointer holds the world until step() returns, even if a callback calls install()
    // meanwhile.
    if (auto w = weak.lock()) w->step(Time::deltaTime());
  });
}

// The pointer is borrowed: fetch it again after another install().
PhysicsWorld* PhysicsModule::world() { return g_world.get(); }

}  // namespace engine
