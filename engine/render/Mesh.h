// Mesh: an immutable triangle mesh on the CPU, flat-shaded (each face has its own vertices
// with the face normal) with one RGBA colour per vertex. Built by MeshBuilder, shared by
// every MeshRenderer that shows it (instancing groups draws by mesh). The render device
// uploads it on first use and forgets it when the mesh goes away.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/Math.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  uint32_t color;  // RGBA8, red in the lowest byte
};
static_assert(sizeof(MeshVertex) == 28, "vertex layout is shared with the GPU");

// A run of a mesh's triangles, in their order, with the sphere around them: a camera that
// sees only part of a large merged mesh (the walls around the hub, the far town) draws only
// the parts in view.
struct MeshPart {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Vec3 center{0.f};
  float radius = 0.f;
};

class Mesh {
 public:
  // `shadowCaster`: what the shadow pass draws instead of the whole mesh; `closed`: whether
  // it is a closed surface (see below).
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::shared_ptr<const Mesh> shadowCaster = nullptr,
       bool closed = false);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  const std::vector<MeshVertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  size_t triangleCount() const { return _indices.size() / 3; }
  // Axis-aligned bounds in mesh space, and the sphere around them (culling).
  const Vec3& boundsMin() const { return _min; }
  const Vec3& boundsMax() const { return _max; }
  const Vec3& boundsCenter() const { return _center; }
  float boundsRadius() const { return _radius; }
  // The mesh cut into runs of about kPartTriangles triangles; empty for a mesh smaller than
  // two such runs (it is drawn whole).
  static constexpr uint32_t kPartTriangles = 256;
  const std::vector<MeshPart>& parts() const { return _parts; }
  // What the shadow pass draws for this mesh: itself, or the part of it that casts when fine
  // detail was built as casting none (the frames, panes and sills of a facade's windows, whose
  // shadows would fall within a texel of the wall). It may hold no triangles at all.
  const Mesh& shadowCaster() const { return _shadowCaster ? *_shadowCaster : *this; }
  // Made of closed solids only (MeshBuilder knows): a ray from outside meets a front face
  // first, so the faces that turn away from a light add nothing to a shadow map and the
  // shadow pass leaves them out. Loose triangles and quads make a mesh open.
  bool closed() const { return _closed; }
  // Unique per mesh for the run; draws are grouped by it.
  uint32_t serial() const { return _serial; }

  static uint32_t packColor(const Vec4& c);
  static Vec4 unpackColor(uint32_t c);

  // Device bookkeeping (the GPU copy and which device made it).
  uint32_t gpuHandle() const { return _gpuHandle; }
  uint32_t gpuGeneration() const { return _gpuGeneration; }
  void setGpu(uint32_t handle, uint32_t generation) const {
    _gpuHandle = handle;
    _gpuGeneration = generation;
  }

 private:
  std::vector<MeshVertex> _vertices;
  std::vector<uint32_t> _indices;
  Vec3 _min{0.f}, _max{0.f}, _center{0.f};
  float _radius = 0.f;
  std::vector<MeshPart> _parts;
  std::shared_ptr<const Mesh> _shadowCaster;
  bool _closed = false;
  uint32_t _serial;
  mutable uint32_t _gpuHandle = 0;
  mutable uint32_t _gpuGeneration = 0;
};

}  // namespace engine
