// NullRenderDevice: the device of headless runs and tests. It draws nothing and keeps what
// it was given in the last frame (views, batch and instance counts, the shadow pass), so
// tests can check what the renderer would have drawn.
#pragma once
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
 public:
  struct ViewRecord {
    ViewSetup view;
    size_t meshBatches = 0;
    size_t meshInstances = 0;
    size_t blendedInstances = 0;
    size_t triangles = 0;
    size_t billboardBatches = 0;
    size_t quads = 0;
  };
  struct FrameRecord {
    int width = 0, height = 0;
    FrameLighting lighting;
    bool shadowDrawn = false;
    ShadowSetup shadow;
    size_t shadowBatches = 0;
    size_t shadowInstances = 0;
    size_t shadowTriangles = 0;
    std::vector<ViewRecord> views;
  };

  NullRenderDevice();
  const char* name() const override { return "null"; }
  void beginFrame(int width, int height, const FrameLighting& lighting) override;
  void drawShadowMap(const ShadowSetup& setup, const MeshBatch* batches, size_t batchCount, const InstanceData* instances,
                     size_t instanceCount) override;
  void beginView(const ViewSetup& view) override;
  void drawMeshes(const MeshBatch* batches, size_t batchCount, const InstanceData* instances, size_t instanceCount) override;
  void drawBillboards(const BillboardBatch* batches, size_t batchCount, const BillboardVertex* vertices, size_t quadCount) override;
  void endFrame() override;
  uint32_t createTexture(int width, int height, const uint8_t* rgba, bool smooth) override;
  void destroyTexture(uint32_t texture) override;
  uint32_t builtinTexture(BuiltinTexture kind) const override { return 1 + static_cast<uint32_t>(kind); }

  // The last finished frame.
  const FrameRecord& lastFrame() const { return _last; }
  // Billboard vertices of the last view that drew any (tests measure quad sizes).
  const std::vector<BillboardVertex>& lastBillboards() const { return _lastBillboards; }
  // Mesh batches and instances of the last drawMeshes call (tests check order and grouping).
  const std::vector<MeshBatch>& lastBatches() const { return _lastBatches; }
  const std::vector<InstanceData>& lastInstances() const { return _lastInstances; }
  size_t meshUploads() const { return _uploads; }
  // Whether the last batches, instances and billboards are copied for tests (on by default;
  // the benchmarks turn it off so they time the renderer, not the copies).
  void setKeepDetail(bool keep) { _keepDetail = keep; }

 protected:
  void releaseMesh(uint32_t handle) override { (void)handle; }

 private:
  FrameRecord _current, _last;
  std::vector<BillboardVertex> _lastBillboards;
  std::vector<MeshBatch> _lastBatches;
  std::vector<InstanceData> _lastInstances;
  uint32_t _nextTexture = 100;
  size_t _uploads = 0;
  bool _keepDetail = true;
};

}  // namespace engine
