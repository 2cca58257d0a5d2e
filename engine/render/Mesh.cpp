/*
 * Takes over finished vertex and index arrays and derives from them what drawing needs: the
 * bounds, the sphere for culling and, for large meshes, runs of triangles with spheres of their
 * own. The geometry stays fixed after construction; the GPU handle is the part that changes later,
 * and the destructor gives it back.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>

#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
// A plain counter without a lock, so meshes must not be constructed on two threads at once.
uint32_t g_nextSerial = 1;

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::shared_ptr<const Mesh> shadowCaster, bool closed)
    : _vertices(std::move(vertices)),
      _indices(std::move(indices)),
      _shadowCaster(std::move(shadowCaster)),
      _closed(closed && !_indices.empty()),
      _serial(g_nextSerial++) {
  assert(_indices.size() % 3 == 0 && "Mesh: indices come in triangles");
  if (!_vertices.empty()) {
    _min = _max = _vertices[0].position;
    for (auto& v : _vertices) {
      _min = glm::min(_min, v.position);
      _max = glm::max(_max, v.position);
    }
  }
  _center = (_min + _max) * 0.5f;
  _radius = glm::length(_max - _min) * 0.5f;
  // Merged meshes are built object after object, so consecutive triangles lie together and
  // the runs keep the drawing order (blended and coplanar faces look the same either way).
  const size_t triangles = triangleCount();
  // 600 triangles give parts of 256, 256 and 88; 511 give none.
  if (triangles >= 2 * kPartTriangles) {
    _parts.reserve((triangles + kPartTriangles - 1) / kPartTriangles);
    for (size_t first = 0; first < triangles; first += kPartTriangles) {
      const size_t end = std::min(triangles, first + kPartTriangles);
      Vec3 lo = _vertices[_indices[first * 3]].position, hi = lo;
      for (size_t i = first * 3; i < end * 3; ++i) {
        lo = glm::min(lo, _vertices[_indices[i]].position);
        hi = glm::max(hi, _vertices[_indices[i]].position);
      }
      _parts.push_back(MeshPart{static_cast<uint32_t>(first * 3), static_cast<uint32_t>((end - first) * 3), (lo + hi) * 0.5f,
                                glm::length(hi - lo) * 0.5f});
    }
  }
}

Mesh::~Mesh() {
  // A zero handle means there was no upload. The generation goes along so that the device can tell
  // which device made the copy.
  if (_gpuHandle) RenderDevice::releaseMeshGpu(_gpuHandle, _gpuGeneration);
}

uint32_t Mesh::packColor(const Vec4& c) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. The clamp keeps a value above 1 from
  // spilling into the next channel's byte.
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return b(c.x) | (b(c.y) << 8) | (b(c.z) << 16) | (b(c.w) << 24);
}

Vec4 Mesh::unpackColor(uint32_t c) {
  return Vec4(static_cast<float>(c & 0xff), static_cast<float>((c >> 8) & 0xff), static_cast<float>((c >> 16) & 0xff),
              static_cast<float>(c >> 24)) /
         255.f;
}

}  // namespace engine
