/*
 * Walks a node tree depth first and appends each accepted collider to the navigation input in
 * world space, as an obstacle box, a quad or indexed triangles. The input is only added to, so
 * several trees can be collected into one.
 */
#include "engine/nav/NavSceneGeometry.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

void visit(const Node& n, uint32_t ground, uint32_t obstacles, NavMeshInput& out) {
  // Leaves the whole subtree out, not just this node.
  if (!n.activeInHierarchy()) return;
  const uint32_t bit = 1u << (static_cast<unsigned>(n.layer()) & 31u);
  if (bit & (ground | obstacles)) {
    for (const auto& c : n.components()) {
      auto* col = dynamic_cast<const Collider*>(c.get());
      if (!col || !col->enabled() || col->isTrigger()) continue;
      if (auto* box = dynamic_cast<const BoxCollider*>(col)) {
        // A mirrored node has a negative scale; abs keeps the half extents positive. Size 2 at
        // scale -3 gives 3.
        const Vec3 half = glm::abs(box->size() * n.lossyScale()) * 0.5f;
        const Vec3 centre = n.transformPoint(box->center());
        // Obstacle wins: a box whose layer is in both masks adds no walkable top.
        if (bit & obstacles) {
          const Vec3 f = n.forward();
          // Yaw from +Z towards +X: forward (0,0,1) gives 0, (1,0,0) gives 90 degrees.
          out.obstacles.push_back(NavBox{centre, half, glm::degrees(std::atan2(f.x, f.z))});
        } else {
          // The top face, in world space.
          Vec3 corner[4];
          const Vec3 local[4] = {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}};
          for (int i = 0; i < 4; ++i) corner[i] = n.transformPoint(box->center() + local[i] * box->size() * 0.5f);
          out.addQuad(corner[0], corner[1], corner[2], corner[3]);
        }
      } else if (auto* mesh = dynamic_cast<const MeshCollider*>(col); mesh && (bit & ground) && mesh->mesh()) {
        const CollisionMesh& m = *mesh->mesh();
        // Mesh indices count from 0, so they shift past the vertices already gathered: with 8
        // there, index 2 becomes 10.
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        for (const Vec3& v : m.vertices) out.vertices.push_back(n.transformPoint(v));
        for (uint32_t i : m.indices) out.indices.push_back(base + i);
      }
    }
  }
  for (const auto& child : n.children()) visit(*child, ground, obstacles, out);
}

}  // namespace

void NavSceneGeometry::collect(const Node& root, uint32_t groundLayers, uint32_t obstacleLayers, NavMeshInput& out) {
  visit(root, groundLayers, obstacleLayers, out);
}

}  // namespace engine
