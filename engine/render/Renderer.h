// Renderer: draws the world each frame. For every live camera, lowest order first, it clears
// the camera's viewport as the camera asks, culls the live mesh renderers by layer mask and
// view frustum, groups them by mesh into instanced batches (blended ones back to front after
// the opaque ones), then draws particles, trails and sprites as sorted quads. Before the
// cameras it renders the main light's shadow map, fitted to the main camera's view.
//
// install() creates the renderer for the running engine (a GL device with a window, the
// null device when headless), registers the render component types and adds the Render
// phase hook. The game calls it from its start, before the UI installs its own Render hook,
// so the UI draws over the world. After the renderer's hook the default framebuffer is bound
// with the full-window viewport, depth test, blending and face culling off.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/Math.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Engine;
class Camera;
class MeshRenderer;
class DirectionalLight;
class PointLight;

// What the last frame drew (both devices report the same numbers).
struct RenderStats {
  int views = 0;
  int meshBatches = 0;
  int meshInstances = 0;
  int culled = 0;       // mesh renderers a camera skipped (mask or frustum), summed over cameras
  int partsCulled = 0;  // parts of large meshes left out because a view (or the shadow) did not reach them
  int shadowCasters = 0;
  bool shadowDrawn = false;
  bool shadowFitted = false;  // the light's box was fitted afresh (false: last frame's still held)
  int billboardQuads = 0;
};

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderDevice> device);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Sets up rendering for the engine (see above). A second call replaces the renderer.
  static Renderer& install(Engine& engine);
  // Removes the hook and the renderer (before the GL context goes away).
  static void uninstall();
  // The installed renderer; nullptr when none.
  static Renderer* instance();

  // Draws one frame into a width x height target.
  void render(int width, int height);
  RenderDevice& device() { return *_device; }
  const RenderStats& stats() const { return _stats; }

 private:
  struct FrameMesh {
    const MeshRenderer* renderer;
    const Mat4* world;
    Vec3 center;
    float radius;
    float scale;  // the largest axis scale of the world matrix
    uint32_t layerBit;
    bool mirrored;
    bool blended;
    bool casts;
    uint32_t bucket;
  };
  // The opaque meshes of a frame grouped by (mesh, mirrored): one instanced batch each.
  struct Bucket {
    const Mesh* mesh;
    bool mirrored;
    uint32_t start, count, fill;
  };
  struct DrawKey {
    uint64_t key;
    uint32_t index;
  };
  struct Owner {
    float depth;
    int kind;  // 0 particles, 1 trail, 2 sprite
    void* ptr;
  };

  void collectMeshes();
  bool shadowReachesView(const Vec3& center, float radius) const;
  // Flags the batches a point light reaches (the others are shaded without point lights).
  void markPointLit();
  void buildLighting(const Camera* fit);
  bool fitShadow(const Camera& cam, const DirectionalLight& light, Mat4& viewProj, float& texel);
  bool fitShadowAfresh(const Camera& cam, const DirectionalLight& light, float nearD, float farD, Mat4& viewProj, float& texel);
  void drawShadow();
  void drawCamera(const Camera& cam);
  void drawBillboards(const Camera& cam, const Vec4 planes[6]);
  void appendInstance(const FrameMesh& f);
  // The batch of a bucket's instances from firstInstance on; when that is one instance
  // (`only`) of a mesh cut into parts (MeshPart), only the runs of parts `visible(center,
  // radius)` accepts.
  template <typename Visible>
  void appendBatches(const Mesh* mesh, bool mirrored, uint32_t firstInstance, const FrameMesh* only, Visible visible);

  std::unique_ptr<RenderDevice> _device;
  RenderStats _stats;
  FrameLighting _lighting;
  ShadowSetup _shadow;
  // The sides of the fitted camera's view and the light's direction: a caster counts only
  // when its shadow can fall between them.
  Vec4 _shadowSlice[6];
  Vec3 _shadowDir{0.f};
  // What the last shadow fit was made from; while none of it changes (the scene stood still,
  // the camera, light and settings too) the fit is kept instead of walking every mesh again.
  struct ShadowFitKey {
    const Camera* camera = nullptr;
    Mat4 view{0.f};
    Mat4 projection{0.f};
    Vec3 light{0.f};
    float shadowDistance = 0.f;
    int size = 0;
    uint32_t cullingMask = 0;
    uint64_t changeStamp = 0, treeStamp = 0;
    size_t meshes = 0;
    float texel = 0.f;
    bool valid = false;
    bool operator==(const ShadowFitKey& o) const;
  };
  ShadowFitKey _fit;
  std::vector<FrameMesh> _frame;
  std::vector<Bucket> _buckets;
  std::vector<uint32_t> _grouped;       // frame indices, bucket by bucket
  std::vector<uint32_t> _blendedIndex;  // frame indices of blended meshes
  std::vector<uint64_t> _serialSlot;    // per mesh serial * 2 + mirrored: frame stamp << 32 | bucket
  uint32_t _frameStamp = 0;
  std::vector<DrawKey> _draws;
  std::vector<InstanceData> _instances;
  std::vector<MeshBatch> _batches;
  std::vector<Camera*> _cameras;
  std::vector<const PointLight*> _points;
  std::vector<Owner> _owners;
  std::vector<BillboardVertex> _quads;
  std::vector<BillboardBatch> _quadBatches;
  std::vector<float> _depthScratch;
  std::vector<uint32_t> _orderScratch;
};

}  // namespace engine
