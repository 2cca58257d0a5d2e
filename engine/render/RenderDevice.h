// RenderDevice: what the renderer asks of the graphics backend, in whole batches. The
// Renderer does every CPU step (culling, sorting, instance data, billboards) and hands the
// results here; GlRenderDevice draws them with OpenGL 3.3 / GLES 3.0, NullRenderDevice (for
// headless runs and tests) only counts them. One device is current at a time; meshes ask
// it to drop their GPU copies when they go away.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/app/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class Mesh;

enum class BlendMode : int { Alpha, Additive };
// Textures every device makes at start-up (particles, trails, plain sprites).
enum class BuiltinTexture : int { White, Soft, Circle, Smoke, Line, Count };

constexpr int kMaxDirectionalLights = 4;
constexpr int kMaxPointLights = 8;

// Lights, fog and the shadow map of the frame (the same for every camera).
struct FrameLighting {
  Vec3 ambient{0.f};
  int directionalCount = 0;
  Vec3 directionalDirection[kMaxDirectionalLights];
  Vec3 directionalColor[kMaxDirectionalLights];  // colour * intensity
  int pointCount = 0;
  Vec4 pointPositionRange[kMaxPointLights];  // xyz position, w range
  Vec3 pointColor[kMaxPointLights];          // colour * intensity
  bool fog = false;
  Vec3 fogColor{0.f};
  float fogStart = 0.f, fogEnd = 1.f;
  int shadowLight = -1;  // index into the directional lights; -1: no shadow this frame
  Mat4 shadowViewProjection{1.f};
  float shadowStrength = 1.f;
  float shadowNormalOffset = 0.f;  // world units receivers are pushed along their normal
  int shadowMapSize = 0;
};

struct ShadowSetup {
  Mat4 viewProjection{1.f};
  int size = 2048;
};

// One camera's pass.
struct ViewSetup {
  int x = 0, y = 0, width = 1, height = 1;  // pixels from the bottom-left
  CameraClear clear = CameraClear::Color;
  Vec4 clearColor{0.f};
  Mat4 viewProjection{1.f};
  Vec3 cameraPosition{0.f};
  int order = 0;
  uint32_t cullingMask = 0;
  Vec3 openCircle{0.f};  // pixels outside this circle (x, y, radius) are covered on the screen; radius 0: none
};

// Per-instance data of a mesh draw (96 bytes, streamed to the GPU each frame).
struct InstanceData {
  Mat4 model;
  Vec4 tint;
  Vec4 params;  // x emissive, y unlit (0/1), z receives shadows (0/1), w unused
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
  bool mirrored = false;  // negative-determinant transforms: front faces wind the other way
  bool blended = false;   // drawn with alpha blending, depth writes off
  // The mesh's indices drawn: [firstIndex, firstIndex + indexCount); indexCount 0: all.
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool pointLit = false;  // some instance lies within a point light's reach (else shaded without them)
  uint32_t drawnIndexCount() const;
};

struct BillboardVertex {
  Vec3 position;
  Vec2 uv;
  uint32_t color;  // RGBA8
};
static_assert(sizeof(BillboardVertex) == 24, "vertex layout is shared with the GPU");

// Quads (4 vertices each, in order around the quad) that share a texture and blend mode.
struct BillboardBatch {
  uint32_t texture = 0;
  BlendMode blend = BlendMode::Alpha;
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

class RenderDevice {
 public:
  RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;
  virtual ~RenderDevice();

  virtual const char* name() const = 0;
  // A frame: lighting first, then an optional shadow map, then views in drawing order.
  virtual void beginFrame(int width, int height, const FrameLighting& lighting) = 0;
  virtual void drawShadowMap(const ShadowSetup& setup, const MeshBatch* batches, size_t batchCount, const InstanceData* instances,
                             size_t instanceCount) = 0;
  virtual void beginView(const ViewSetup& view) = 0;
  virtual void drawMeshes(const MeshBatch* batches, size_t batchCount, const InstanceData* instances, size_t instanceCount) = 0;
  virtual void drawBillboards(const BillboardBatch* batches, size_t batchCount, const BillboardVertex* vertices, size_t quadCount) = 0;
  // Ends the world drawing; the default framebuffer is bound with the full viewport after it.
  virtual void endFrame() = 0;

  // RGBA8 textures (sprites, atlases); 0 on failure. The id is what SpriteImage carries.
  virtual uint32_t createTexture(int width, int height, const uint8_t* rgba, bool smooth) = 0;
  virtual void destroyTexture(uint32_t texture) = 0;
  virtual uint32_t builtinTexture(BuiltinTexture kind) const = 0;

  // The device drawing now (nullptr: none).
  static RenderDevice* current();
  // Called by a mesh that goes away: drops its GPU copy if the device that made it still exists.
  static void releaseMeshGpu(uint32_t handle, uint32_t generation);

 protected:
  // Each device instance has its own generation; meshes uploaded by another are uploaded again.
  uint32_t generation() const { return _generation; }
  virtual void releaseMesh(uint32_t handle) = 0;

 private:
  uint32_t _generation;
};

}  // namespace engine
