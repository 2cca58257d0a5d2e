/*
 * Holds a collider's shared mesh and the one process-wide function that turns mesh names into
 * meshes.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {
MeshCollider::MeshResolver& resolver() {
  static MeshCollider::MeshResolver r;
  return r;
}
}  // namespace

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
  _mesh = std::move(mesh);
  shapeChanged();
}

void MeshCollider::setMeshResolver(MeshResolver r) { resolver() = std::move(r); }

// With no resolver set the result is null, since calling an empty std::function would throw.
std::shared_ptr<const CollisionMesh> MeshCollider::resolveMesh(const std::string& name) { return resolver() ? resolver()(name) : nullptr; }

void MeshCollider::describeShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Mesh;
  out.mesh = _mesh;
}

}  // namespace engine
