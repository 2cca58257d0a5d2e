// GlRenderDevice: the OpenGL 3.3 core / OpenGL ES 3.0 backend (through epoxy, so it runs on
// GLX, EGL and offscreen contexts alike). Meshes live in one VAO each, instance data streams
// through one buffer per pass, billboards through another; the world is drawn into a
// multisampled framebuffer (RenderSettings::msaa) resolved to the window at the end of the
// frame. Without multisampling the frame's views and draws are noted as they come and drawn
// at the end, into a kept picture of the world that is copied to the window: a frame that
// would draw exactly what the picture holds (the same views, meshes, instances, lights and
// shadow map, and no billboards) draws nothing and shows the picture again. A world that
// changes every frame for a while is drawn straight to the window until it stands still. Made in the thread and context that draw; GL objects are deleted only while that
// context is still current.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class GlRenderDevice : public RenderDevice {
 public:
  // A device for the current GL context; nullptr (logged) when shaders fail to build.
  static std::unique_ptr<GlRenderDevice> create();
  ~GlRenderDevice() override;

  const char* name() const override { return _es ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }
  bool isEs() const { return _es; }
  void beginFrame(int width, int height, const FrameLighting& lighting) override;
  void drawShadowMap(const ShadowSetup& setup, const MeshBatch* batches, size_t batchCount, const InstanceData* instances,
                     size_t instanceCount) override;
  void beginView(const ViewSetup& view) override;
  void drawMeshes(const MeshBatch* batches, size_t batchCount, const InstanceData* instances, size_t instanceCount) override;
  void drawBillboards(const BillboardBatch* batches, size_t batchCount, const BillboardVertex* vertices, size_t quadCount) override;
  void endFrame() override;
  uint32_t createTexture(int width, int height, const uint8_t* rgba, bool smooth) override;
  void destroyTexture(uint32_t texture) override;
  uint32_t builtinTexture(BuiltinTexture kind) const override { return _builtin[static_cast<int>(kind)]; }

  // Compiles and links every program in the current context; false with the log on failure.
  static bool compileAll(std::string* log);
  // Frames whose world was shown again from the kept picture, and frames drawn afresh into it.
  uint64_t keptFrames() const { return _keptFrames; }
  uint64_t drawnFrames() const { return _drawnFrames; }

 protected:
  void releaseMesh(uint32_t handle) override;

 private:
  GlRenderDevice();
  bool init(std::string* log);
  uint32_t uploadMesh(const Mesh& mesh);
  void bindInstances(const InstanceData* instances, size_t count);
  // True when this shadow pass would draw what the map already holds (else remembers it).
  bool shadowMapUnchanged(const ShadowSetup& setup, const MeshBatch* batches, size_t batchCount, const InstanceData* instances,
                          size_t instanceCount);
  void drawBatch(const MeshBatch& batch);
  void warmUp();
  void clearTarget();
  void beginViewNow(const ViewSetup& view);
  void drawMeshesNow(const MeshBatch* batches, size_t batchCount, const InstanceData* instances, size_t instanceCount);
  void drawBillboardsNow(const BillboardBatch* batches, size_t batchCount, const BillboardVertex* vertices, size_t quadCount);
  bool ensureWorldTarget(int width, int height);
  void presentWorld();
  void ensureMsaa(int width, int height);
  void ensureShadowMap(int size);
  void useLitProgram(bool pointLights);
  void coverOutside(const ViewSetup& view);
  void bindTarget();

  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct LitUniforms {
    int viewProj, shadowViewProj, shadowNormalOffset, cameraPos, ambient, dirDirection, dirColor, pointCount, pointPosRange, pointColor,
        fog, fogColor, shadowLight, shadowStrength, shadowMap;
  };
  struct BillboardUniforms {
    int viewProj, texture, additive, cameraPos, fog, fogColor;
  };

  // One frame's world as it was asked for: the views and draws in order, with copies of their data.
  struct FrameCommand {
    enum Kind : uint8_t { View, Meshes, Billboards } kind;
    uint32_t first, count;          // the view; or the batches
    uint32_t firstData, dataCount;  // the instances or quads
  };
  struct FrameLog {
    std::vector<FrameCommand> commands;
    std::vector<ViewSetup> views;
    std::vector<MeshBatch> batches;
    std::vector<uint32_t> serials;  // the batches' mesh serials (a freed mesh's address may come back)
    std::vector<InstanceData> instances;
    std::vector<BillboardBatch> billboards;
    std::vector<BillboardVertex> quads;
    FrameLighting lighting;
    int width = 0, height = 0;
    bool shadowReady = false;
    void clear();
    bool sameAs(const FrameLog& o) const;
  };
  void replay(const FrameLog& log);

  bool _es = false;
  void* _context = nullptr;
  uint32_t _lit = 0, _depth = 0, _billboard = 0, _present = 0;
  uint32_t _litNoPoints = 0, _cover = 0;
  int _coverCircle = -1, _coverViewSize = -1;
  int _presentWorld = -1;
  LitUniforms _litU{}, _litNoPointsU{};
  BillboardUniforms _bbU{};
  int _depthViewProj = -1;
  std::vector<GpuMesh> _meshes;  // handle = index + 1
  std::vector<uint32_t> _freeMeshes;
  uint32_t _instanceVbo = 0;
  uint32_t _quadVao = 0, _quadVbo = 0, _quadIbo = 0;
  size_t _quadIndexCapacity = 0;
  uint32_t _shadowFbo = 0, _shadowTex = 0;
  int _shadowSize = 0;
  uint32_t _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
  int _msaaW = 0, _msaaH = 0, _msaaSamples = 0, _maxSamples = 0;
  bool _useMsaa = false;
  uint32_t _builtin[static_cast<int>(BuiltinTexture::Count)] = {};
  int _width = 0, _height = 0;
  FrameLighting _lighting;
  ViewSetup _view;
  bool _shadowReady = false;
  // What the shadow map holds: redrawn only when the light's box or a caster changed.
  bool _shadowKept = false;
  ShadowSetup _keptShadow;
  std::vector<MeshBatch> _keptBatches;
  std::vector<InstanceData> _keptInstances;
  size_t _instanceBytes = 0;  // storage of the instance buffer
  // The kept world picture (colour texture and depth) and what was drawn into it.
  bool _noting = false;        // this frame's world is noted and drawn at its end
  bool _worldBroken = false;   // the driver refused the picture's framebuffer: draw straight to the window
  bool _drawingWorld = false;  // drawing into the picture now
  bool _shadowRedrawn = false;
  bool _keptValid = false;       // _kept is the last frame's world
  bool _pictureCurrent = false;  // and the picture holds it
  static constexpr int kChangedFramesBeforeDirect = 30;
  int _changedFrames = 0;        // frames in a row whose world differed from the one before
  uint32_t _worldFbo = 0, _worldColor = 0, _worldDepth = 0, _emptyVao = 0;
  int _worldW = 0, _worldH = 0;
  FrameLog _log, _kept;
  uint64_t _keptFrames = 0, _drawnFrames = 0;
  std::vector<uint32_t> _scratchIndices;
};

}  // namespace engine
