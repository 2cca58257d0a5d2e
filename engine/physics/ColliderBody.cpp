/*
 * Builds and tunes the Bullet objects behind one collider. buildShape() turns a ColliderShape and
 * a world scale into a Bullet shape; buildObject() needs that shape and wraps it in a rigid body,
 * ghost or plain collision object posed from the node. Bullet keeps raw pointers to the shape and
 * the mesh data, so these members must live as long as the object uses them. objectTransform() and
 * nodePose() convert between node and object poses through the offset that buildObject() stores.
 */
#include "engine/physics/ColliderBody.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"

namespace engine {

Vec3 safeScale(const Vec3& s) {
  // Mirroring is dropped and tiny axes get a floor: (-2, 0, 1) becomes (2, 0.0001, 1).
  const Vec3 a = glm::abs(s);
  return glm::max(a, Vec3(1e-4f));
}

bool ColliderBody::buildShape(const ColliderShape& d, const Vec3& worldScale) {
  scale = worldScale;
  desc = d;
  // Freed from user to used: the shape points at meshBase or meshArray, and the array points into
  // the mesh's own vertices and indices.
  shape.reset();
  meshBase.reset();
  meshArray.reset();
  mesh.reset();
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 h = glm::max(d.halfExtents * worldScale, Vec3(1e-4f));
      // The margin is a quarter of the thinnest half extent, capped at 0.04: 0.1 gives 0.025, and
      // 0.16 or more gives 0.04.
      auto box = std::make_unique<btBoxShape>(toBt(h));
      // Small boxes need a small margin or their corners round off.
      box->setMargin(std::min(0.04f, 0.25f * std::min(h.x, std::min(h.y, h.z))));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes
      // 1.5.
      const float s = std::max(worldScale.x, std::max(worldScale.y, worldScale.z));
      shape = std::make_unique<btSphereShape>(std::max(d.radius * s, 1e-4f));
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(d.axis, 0, 2);
      const float along = worldScale[axis];
      const float across = std::max(worldScale[(axis + 1) % 3], worldScale[(axis + 2) % 3]);
      const float r = std::max(d.radius * across, 1e-4f);
      // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives a cylinder of
      // 1. A height below the diameter gives 0, which is a sphere.
      const float cylinder = std::max(d.height * along - 2.f * r, 0.f);
      if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      // Returning false leaves shape null, so buildObject() must not be called after it.
      if (!d.mesh || d.mesh->triangleCount() == 0 || d.mesh->vertices.empty()) return false;
      mesh = d.mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(mesh->triangleCount());
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(mesh->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
      part.m_vertexStride = sizeof(Vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      meshArray = std::make_unique<btTriangleIndexVertexArray>();
      meshArray->addIndexedMesh(part, PHY_INTEGER);
      const bool unit = glm::all(glm::lessThan(glm::abs(worldScale - Vec3(1.f)), Vec3(1e-5f)));
      if (unit) {
        shape = std::make_unique<btBvhTriangleMeshShape>(meshArray.get(), true);
      } else {
        meshBase = std::make_unique<btBvhTriangleMeshShape>(meshArray.get(), true);
        shape = std::make_unique<btScaledBvhTriangleMeshShape>(meshBase.get(), toBt(worldScale));
      }
      break;
    }
  }
  return true;
}

void ColliderBody::buildObject(Collider& owner, RigidBody* body) {
  rigid = nullptr;
  dynamic = false;
  // Bullet's triangle mesh shapes cannot be simulated as moving bodies, so a mesh collider follows
  // its node even when it has an enabled RigidBody.
  const bool wantsBody = body && body->enabled() && shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE &&
                         shape->getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
  if (wantsBody) {
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape.get());
    auto rb = std::make_unique<btRigidBody>(info);
    rigid = rb.get();
    object = std::move(rb);
    if (body->isKinematic()) {
      rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
      dynamic = true;
      applyMass(*body);
    }
  } else if (owner.isTrigger()) {
    object = std::make_unique<btGhostObject>();
    object->setCollisionShape(shape.get());
  } else {
    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
  }
  if (!dynamic) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  applyTriggerFlags(owner.isTrigger());
  // Node-following colliders sleep as far as Bullet is concerned: the world updates their
  // bounds itself when their node moves, so a step does not recompute hundreds of them.
  if (!rigid) object->forceActivationState(ISLAND_SLEEPING);
  object->setFriction(owner.friction());
  object->setRestitution(owner.restitution());
  object->setUserPointer(&owner);
  Node& n = owner.node();
  // Must be set before objectTransform() below reads it. A centre of (0, 1, 0) at scale 2 gives
  // (0, 2, 0), still unrotated.
  offset = owner.center() * scale;
  object->setWorldTransform(objectTransform(n.position(), n.rotation()));
  // The body was constructed at the identity pose; without this its interpolation would start from
  // the origin.
  if (rigid) rigid->setInterpolationWorldTransform(object->getWorldTransform());
  nodeVersion = n.transformVersion();
  layer = n.layer();
}

void ColliderBody::applyMass(const RigidBody& body) {
  if (!rigid || !dynamic) return;
  const float mass = std::max(body.mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  shape->calculateLocalInertia(mass, inertia);
  // A non-zero mass also clears the static flag the body got from being constructed with mass 0.
  rigid->setMassProps(mass, inertia);
  rigid->updateInertiaTensor();
  rigid->setDamping(std::clamp(body.drag(), 0.f, 1.f), std::clamp(body.angularDrag(), 0.f, 1.f));
  if (body.useGravity())
    rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else {
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag only stops the world from assigning gravity; a value assigned earlier has to be
    // cleared here.
    rigid->setGravity(btVector3(0, 0, 0));
  }
  if (body.continuous()) {
    btVector3 centre;
    btScalar radius;
    shape->getBoundingSphere(centre, radius);
    btVector3 aabbMin, aabbMax;
    shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 extent = (aabbMax - aabbMin) * 0.5f;
    // A thinnest half extent of 0.1 gives a motion threshold of 0.05 and a swept radius of 0.09;
    // the 0.01 floor keeps both above zero for flat shapes.
    const float smallest = std::max(std::min(extent.x(), std::min(extent.y(), extent.z())), 0.01f);
    // Sweep whenever a step moves the body by more than half its thinnest size.
    rigid->setCcdMotionThreshold(smallest * 0.5f);
    rigid->setCcdSweptSphereRadius(smallest * 0.9f);
  } else {
    // A zero threshold turns Bullet's swept test off, undoing an earlier continuous setting.
    rigid->setCcdMotionThreshold(0.f);
    rigid->setCcdSweptSphereRadius(0.f);
  }
}

void ColliderBody::applyTriggerFlags(bool on) {
  trigger = on;
  int flags = object->getCollisionFlags();
  if (on)
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  else
    flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
}

// The offset turns with the node: a node at (5, 0, 0) rotated 90 degrees about z, with offset (0,
// 1, 0), puts the object at (4, 0, 0).
btTransform ColliderBody::objectTransform(const Vec3& p, const Quat& r) const { return toBt(p + r * offset, r); }

// Inverse of objectTransform(). The rotation comes first because the offset must be turned by it
// before being subtracted: (4, 0, 0) in that example leads back to (5, 0, 0).
void ColliderBody::nodePose(Vec3& position, Quat& rotation) const {
  const btTransform& t = object->getWorldTransform();
  rotation = glm::normalize(toQuat(t.getRotation()));
  position = toVec3(t.getOrigin()) - rotation * offset;
}

}  // namespace engine
