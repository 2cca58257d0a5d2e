/*
 * Records a frame instead of drawing it. Calls between beginFrame and endFrame fill _current, with
 * mesh and billboard counts going to the view begun last; endFrame then swaps it into _last for
 * reading. Upload counts and the optional copies of draw data live outside the frame records and
 * carry over from frame to frame.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Mesh.h"

namespace engine {

NullRenderDevice::NullRenderDevice() {
  // Both records get room because endFrame swaps them, buffers included.
  _current.views.reserve(8);
  _last.views.reserve(8);
  // The kept copies of the last draws, with the renderer's own room: a battle's bursts of
  // effects do not grow them frame by frame.
  _lastBillboards.reserve(4 * 4096);
  _lastBatches.reserve(1024);
  _lastInstances.reserve(1024);
}

void NullRenderDevice::beginFrame(int width, int height, const FrameLighting& lighting) {
  _current.width = width;
  _current.height = height;
  _current.lighting = lighting;
  _current.shadowDrawn = false;
  _current.shadowBatches = _current.shadowInstances = 0;
  // After the swap this list may hold an older frame's views; clear() drops them but keeps the
  // capacity.
  _current.views.clear();
}

void NullRenderDevice::drawShadowMap(const ShadowSetup& setup, const MeshBatch* batches, size_t batchCount, const InstanceData*,
                                     size_t instanceCount) {
  _current.shadowDrawn = true;
  _current.shadow = setup;
  _current.shadowBatches = batchCount;
  _current.shadowInstances = instanceCount;
  _current.shadowTriangles = 0;
  for (size_t i = 0; i < batchCount; ++i) {
    _current.shadowTriangles += static_cast<size_t>(batches[i].drawnIndexCount() / 3) * batches[i].instanceCount;
    // Marking the mesh with the current generation counts it as one upload, however many later
    // batches or passes use it.
    if (batches[i].mesh->gpuGeneration() != generation()) {
      batches[i].mesh->setGpu(1, generation());
      ++_uploads;
    }
  }
}

void NullRenderDevice::beginView(const ViewSetup& view) {
  ViewRecord r;
  r.view = view;
  _current.views.push_back(r);
}

void NullRenderDevice::drawMeshes(const MeshBatch* batches, size_t batchCount, const InstanceData* instances, size_t instanceCount) {
  // Draws before the first beginView have no record to go to and are ignored.
  if (_current.views.empty()) return;
  if (_keepDetail) {
    _lastBatches.assign(batches, batches + batchCount);
    _lastInstances.assign(instances, instances + instanceCount);
  }
  ViewRecord& r = _current.views.back();
  for (size_t i = 0; i < batchCount; ++i) {
    const MeshBatch& b = batches[i];
    if (b.mesh->gpuGeneration() != generation()) {
      b.mesh->setGpu(1, generation());
      ++_uploads;
    }
    ++r.meshBatches;
    r.meshInstances += b.instanceCount;
    if (b.blended) r.blendedInstances += b.instanceCount;
    // A batch drawing 36 indices with 10 instances adds 12 * 10 = 120 triangles.
    r.triangles += b.drawnIndexCount() / 3 * b.instanceCount;
  }
}

void NullRenderDevice::drawBillboards(const BillboardBatch*, size_t batchCount, const BillboardVertex* vertices, size_t quadCount) {
  if (_current.views.empty()) return;
  ViewRecord& r = _current.views.back();
  r.billboardBatches += batchCount;
  r.quads += quadCount;
  // Each quad has four vertices. An empty draw leaves the previous copy in place.
  if (quadCount && _keepDetail) _lastBillboards.assign(vertices, vertices + quadCount * 4);
}

void NullRenderDevice::endFrame() { std::swap(_last, _current); }

uint32_t NullRenderDevice::createTexture(int, int, const uint8_t*, bool) { return _nextTexture++; }
void NullRenderDevice::destroyTexture(uint32_t) {}

}  // namespace engine
