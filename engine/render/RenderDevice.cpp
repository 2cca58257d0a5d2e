/*
 * Tracks the latest device and gives each a number, so a mesh's handle is released only by the
 * device that made it.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/Mesh.h"

namespace engine {

uint32_t MeshBatch::drawnIndexCount() const { return indexCount ? indexCount : static_cast<uint32_t>(mesh->indices().size()); }

namespace {
RenderDevice* g_current = nullptr;
uint32_t g_nextGeneration = 1;
}  // namespace

RenderDevice::RenderDevice() : _generation(g_nextGeneration++) { g_current = this; }

RenderDevice::~RenderDevice() {
  // A newer device may have taken over already; destroying the older one must leave it current.
  if (g_current == this) g_current = nullptr;
}

RenderDevice* RenderDevice::current() { return g_current; }

void RenderDevice::releaseMeshGpu(uint32_t handle, uint32_t generation) {
  if (g_current && g_current->_generation == generation) g_current->releaseMesh(handle);
}

}  // namespace engine
