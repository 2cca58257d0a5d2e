// MeshCollider: a triangle mesh (ground, walls, irregular scenery). Meant for colliders that
// follow their node; a rigid body on a mesh collider is not supported (logged once, stays
// kinematic). Template type "MeshCollider", with the triangles inline or a mesh by name:
//   {"type": "MeshCollider", "vertices": [x0, y0, z0, x1, ...], "indices": [0, 1, 2, ...],
//    "isTrigger": false, "friction": 0.6, "restitution": 0}
//   {"type": "MeshCollider", "mesh": "ground"}   (resolved through setMeshResolver)
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  using MeshResolver = std::function<std::shared_ptr<const CollisionMesh>(const std::string& name)>;

  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : _mesh(std::move(mesh)) {}
  const char* typeName() const override { return "MeshCollider"; }
  const std::shared_ptr<const CollisionMesh>& mesh() const { return _mesh; }
  void setMesh(std::shared_ptr<const CollisionMesh> mesh);

  // How templates that name a mesh find it (set by whoever owns generated meshes).
  static void setMeshResolver(MeshResolver resolver);
  static std::shared_ptr<const CollisionMesh> resolveMesh(const std::string& name);

 protected:
  void describeShape(ColliderShape& out) const override;

 private:
  std::shared_ptr<const CollisionMesh> _mesh;
};

}  // namespace engine
