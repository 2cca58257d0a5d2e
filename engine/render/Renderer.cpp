#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
std::unique_ptr<Renderer> g_renderer;
Engine* g_engine = nullptr;
int g_hook = 0;

// Casters up to this far beyond the shadowed region (towards the light) still cast into it.
constexpr float kShadowCasterReach = 150.f;

void frustumPlanes(const Mat4& m, Vec4 out[6]) {
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  out[0] = r3 + r0;
  out[1] = r3 - r0;
  out[2] = r3 + r1;
  out[3] = r3 - r1;
  out[4] = r3 + r2;
  out[5] = r3 - r2;
  for (int i = 0; i < 6; ++i) out[i] /= glm::length(Vec3(out[i]));
}

bool sphereVisible(const Vec4 planes[6], const Vec3& c, float r) {
  for (int i = 0; i < 6; ++i)
    if (glm::dot(Vec3(planes[i]), c) + planes[i].w < -r) return false;
  return true;
}

uint32_t floatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

Mat4 lightViewMatrix(const Vec3& eye, const Quat& rot) {
  const Mat4 pose = glm::translate(Mat4(1.f), eye) * glm::mat4_cast(rot);
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderDevice> device) : _device(std::move(device)) {
  _frame.reserve(1024);
  _draws.reserve(256);
  _buckets.reserve(256);
  _grouped.reserve(1024);
  _blendedIndex.reserve(256);
  _instances.reserve(1024);
  // A large mesh draws as runs of its visible parts: a street seen from a rooftop takes a few
  // hundred batches.
  _batches.reserve(1024);
  _cameras.reserve(8);
  _points.reserve(16);
  _owners.reserve(128);
  // Sorting one particle system's particles: room for the largest emitter (a few hundred).
  _depthScratch.reserve(1024);
  _orderScratch.reserve(1024);
  _quads.resize(4096);
  _quadBatches.reserve(64);
}

Renderer::~Renderer() = default;

Renderer* Renderer::instance() { return g_renderer.get(); }

Renderer& Renderer::install(Engine& engine) {
  uninstall();
  registerRenderComponents();
  RenderScene::get();  // its lists get their room now, before the first frame
  std::unique_ptr<RenderDevice> device;
  if (!engine.headless() && engine.window()) {
    device = GlRenderDevice::create();
    if (!device) Log::error("Render", "the OpenGL renderer failed to start; drawing nothing");
  }
  if (!device) device = std::make_unique<NullRenderDevice>();
  Log::info("Render", "renderer: ", device->name());
  g_renderer = std::make_unique<Renderer>(std::move(device));
  g_engine = &engine;
  Camera::setScreenSize(engine.screenWidth(), engine.screenHeight());
  g_hook = engine.addHook(Phase::Render, [&engine] {
    if (g_renderer) g_renderer->render(engine.screenWidth(), engine.screenHeight());
  });
  return *g_renderer;
}

void Renderer::uninstall() {
  if (g_engine && g_engine == Engine::instance() && g_hook) g_engine->removeHook(g_hook);
  g_hook = 0;
  g_engine = nullptr;
  g_renderer.reset();
}

void Renderer::collectMeshes() {
  _frame.clear();
  _buckets.clear();
  _blendedIndex.clear();
  ++_frameStamp;
  const auto& live = RenderScene::get().meshes.items();
  // A frame's lists hold at most one entry a live mesh (its distinct meshes, its blended ones,
  // a view's draws and instances too): their room follows the live list's, so they grow only in
  // a frame where it grew, not when a view first takes in more of the stage than ever.
  const auto room = [n = live.capacity()](auto& list) {
    if (list.capacity() < n) list.reserve(n);
  };
  room(_frame);
  room(_buckets);
  room(_grouped);
  room(_blendedIndex);
  room(_draws);
  room(_instances);
  for (MeshRenderer* r : live) {
    const Mesh* mesh = r->mesh().get();
    if (!r->visible() || !mesh || mesh->triangleCount() == 0) continue;
    const Mat4& w = r->node().worldMatrix();
    const glm::mat3 m3(w);
    const float s2 = std::max({glm::dot(m3[0], m3[0]), glm::dot(m3[1], m3[1]), glm::dot(m3[2], m3[2])});
    if (s2 <= 0.f) continue;  // scaled to nothing
    const int layer = r->node().layer();
    FrameMesh f;
    f.renderer = r;
    f.world = &w;
    f.center = Vec3(w * Vec4(mesh->boundsCenter(), 1.f));
    f.scale = std::sqrt(s2);
    f.radius = mesh->boundsRadius() * f.scale;
    f.layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    f.mirrored = glm::determinant(m3) < 0.f;
    f.blended = r->color().w < 0.999f;
    f.casts = r->castShadows() && !f.blended && mesh->shadowCaster().triangleCount() > 0;
    f.bucket = 0;
    const uint32_t index = static_cast<uint32_t>(_frame.size());
    if (f.blended) {
      _blendedIndex.push_back(index);
    } else {
      // Group by mesh without sorting: the mesh serial finds this frame's bucket.
      const size_t slot = static_cast<size_t>(mesh->serial()) * 2 + (f.mirrored ? 1 : 0);
      if (slot >= _serialSlot.size()) _serialSlot.resize(slot + 1 + 256, 0);  // only when new meshes appear
      const uint64_t v = _serialSlot[slot];
      if (static_cast<uint32_t>(v >> 32) != _frameStamp) {
        f.bucket = static_cast<uint32_t>(_buckets.size());
        _buckets.push_back(Bucket{mesh, f.mirrored, 0, 0, 0});
        _serialSlot[slot] = (static_cast<uint64_t>(_frameStamp) << 32) | f.bucket;
      } else {
        f.bucket = static_cast<uint32_t>(v);
      }
      ++_buckets[f.bucket].count;
    }
    _frame.push_back(f);
  }
  uint32_t start = 0;
  for (Bucket& b : _buckets) {
    b.start = b.fill = start;
    start += b.count;
  }
  _grouped.resize(start);
  for (uint32_t i = 0; i < _frame.size(); ++i)
    if (!_frame[i].blended) _grouped[_buckets[_frame[i].bucket].fill++] = i;
}

void Renderer::render(int width, int height) {
  Camera::setScreenSize(width, height);
  _stats = RenderStats{};
  const RenderScene& rs = RenderScene::get();

  // Lowest order first; equal orders keep their activation order (insertion sort: a handful of
  // cameras, and no temporary buffer as std::stable_sort would take).
  _cameras.assign(rs.cameras.begin(), rs.cameras.end());
  for (size_t i = 1; i < _cameras.size(); ++i)
    for (size_t j = i; j > 0 && _cameras[j]->order() < _cameras[j - 1]->order(); --j) std::swap(_cameras[j], _cameras[j - 1]);
  // The camera the shadow map is fitted to: the main one, else the first that clears colour.
  const Camera* fit = Camera::main();
  if (!fit)
    for (const Camera* c : _cameras)
      if (c->clearMode() == CameraClear::Color) {
        fit = c;
        break;
      }
  if (!fit && !_cameras.empty()) fit = _cameras.front();

  collectMeshes();
  buildLighting(fit);
  _device->beginFrame(width, height, _lighting);
  if (_lighting.shadowLight >= 0) drawShadow();
  for (const Camera* cam : _cameras) drawCamera(*cam);
  _device->endFrame();
}

void Renderer::buildLighting(const Camera* fit) {
  const RenderSettings& set = RenderSettings::get();
  const RenderScene& rs = RenderScene::get();
  FrameLighting& L = _lighting;
  L.ambient = set.ambient;
  L.fog = set.fog;
  L.fogColor = set.fogColor;
  L.fogStart = set.fogStart;
  L.fogEnd = std::max(set.fogEnd, set.fogStart + 1e-3f);
  L.shadowStrength = std::clamp(set.shadowStrength, 0.f, 1.f);
  L.shadowLight = -1;
  L.directionalCount = 0;
  const DirectionalLight* caster = set.shadows ? DirectionalLight::shadowCaster() : nullptr;
  for (const DirectionalLight* d : rs.directionalLights) {
    if (L.directionalCount == kMaxDirectionalLights) break;
    if (d->intensity() <= 0.f) continue;
    if (d == caster && fit) {
      float texel = 0.f;
      if (fitShadow(*fit, *d, L.shadowViewProjection, texel)) {
        L.shadowLight = L.directionalCount;
        L.shadowNormalOffset = texel * 1.5f;
        L.shadowMapSize = set.shadowMapTexels();
      }
    }
    L.directionalDirection[L.directionalCount] = d->direction();
    L.directionalColor[L.directionalCount] = d->color() * d->intensity();
    ++L.directionalCount;
  }
  // Point lights: the ones that matter most at the main camera when there are too many.
  _points.clear();
  for (const PointLight* p : rs.pointLights)
    if (p->intensity() > 0.f && p->range() > 0.f) _points.push_back(p);
  if (_points.size() > static_cast<size_t>(kMaxPointLights) && fit) {
    const Vec3 eye = fit->node().position();
    auto score = [&eye](const PointLight* p) {
      const Vec3 d = p->node().position() - eye;
      return p->intensity() * p->range() * p->range() / (1.f + glm::dot(d, d));
    };
    std::partial_sort(_points.begin(), _points.begin() + kMaxPointLights, _points.end(),
                      [&score](const PointLight* a, const PointLight* b) { return score(a) > score(b); });
  }
  L.pointCount = static_cast<int>(std::min(_points.size(), static_cast<size_t>(kMaxPointLights)));
  for (int i = 0; i < L.pointCount; ++i) {
    L.pointPositionRange[i] = Vec4(_points[i]->node().position(), _points[i]->range());
    L.pointColor[i] = _points[i]->color() * _points[i]->intensity();
  }
}

bool Renderer::ShadowFitKey::operator==(const ShadowFitKey& o) const {
  return camera == o.camera && view == o.view && projection == o.projection && light == o.light && shadowDistance == o.shadowDistance &&
         size == o.size && cullingMask == o.cullingMask && changeStamp == o.changeStamp && treeStamp == o.treeStamp && meshes == o.meshes;
}

bool Renderer::fitShadow(const Camera& cam, const DirectionalLight& light, Mat4& viewProj, float& texel) {
  const RenderSettings& set = RenderSettings::get();
  const float nearD = cam.nearClip();
  const float farD = std::min(cam.farClip(), set.shadowDistance);
  if (farD <= nearD) return false;
  ShadowFitKey key;
  key.camera = &cam;
  key.view = cam.viewMatrix();
  key.projection = cam.projectionMatrix();
  key.light = light.direction();
  key.shadowDistance = set.shadowDistance;
  key.size = set.shadowMapTexels();
  key.cullingMask = cam.cullingMask();
  key.changeStamp = Node::changeStamp();
  key.treeStamp = Node::treeStamp();
  key.meshes = _frame.size();
  if (_fit.valid && _fit == key) {
    viewProj = _shadow.viewProjection;
    texel = _fit.texel;
    return true;
  }
  _fit.valid = false;
  if (!fitShadowAfresh(cam, light, nearD, farD, viewProj, texel)) return false;
  _stats.shadowFitted = true;
  _fit = key;
  _fit.texel = texel;
  _fit.valid = true;
  return true;
}

bool Renderer::fitShadowAfresh(const Camera& cam, const DirectionalLight& light, float nearD, float farD, Mat4& viewProj, float& texel) {
  const RenderSettings& set = RenderSettings::get();
  // The slice of the camera's view that gets shadows, as a sphere (stable while turning).
  Mat4 proj;
  if (cam.orthographic()) {
    const float h = cam.orthographicSize(), w = h * cam.aspect();
    proj = glm::ortho(-w, w, -h, h, nearD, farD);
  } else {
    proj = glm::perspective(glm::radians(cam.fieldOfView()), cam.aspect(), nearD, farD);
  }
  const Mat4 inv = glm::inverse(proj * cam.viewMatrix());
  Vec3 corners[8];
  Vec3 center(0.f);
  for (int i = 0; i < 8; ++i) {
    const Vec4 p = inv * Vec4((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
    corners[i] = Vec3(p) / p.w;
    center += corners[i];
  }
  center /= 8.f;
  float radius = 0.f;
  for (auto& c : corners) radius = std::max(radius, glm::length(c - center));
  radius = std::ceil(radius * 4.f) / 4.f;
  if (radius <= 0.f) return false;

  // A small place (the hub, a room) needs less than the whole slice: fit the map to what the
  // camera sees inside it, for sharper shadows. The radius moves in steps of 1/8 octave so a
  // walking figure does not make shadow edges shimmer.
  Vec4 planes[6];
  frustumPlanes(proj * cam.viewMatrix(), planes);
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  bool any = false;
  for (const FrameMesh& f : _frame) {
    if (!(f.layerBit & cam.cullingMask()) || !sphereVisible(planes, f.center, f.radius)) continue;
    lo = glm::min(lo, f.center - Vec3(f.radius));
    hi = glm::max(hi, f.center + Vec3(f.radius));
    any = true;
  }
  if (!any) return false;
  const float contentRadius = glm::length(hi - lo) * 0.5f;
  if (contentRadius < radius) {
    radius = std::min(radius, std::exp2(std::ceil(std::log2(std::max(contentRadius, 0.5f)) * 8.f) / 8.f));
    center = (lo + hi) * 0.5f;
  }

  const Vec3 dir = light.direction();
  std::copy(planes, planes + 6, _shadowSlice);
  // Neither near nor far plane: the view's weapon sits before the one, and ground beyond the
  // other still takes shadows while it lies inside the light's box.
  _shadowSlice[4] = _shadowSlice[5] = Vec4(0.f, 0.f, 0.f, 1.f);
  _shadowDir = dir;
  const Quat rot = lookRotation(dir, std::abs(dir.y) > 0.99f ? kForward : kUp);
  const int size = set.shadowMapTexels();
  texel = 2.f * radius / static_cast<float>(size);
  // Snap the centre to whole texels across the light so shadow edges do not crawl.
  const Vec3 right = rot * kRight, up = rot * kUp;
  const float cx = glm::dot(center, right), cy = glm::dot(center, up);
  center += right * (std::floor(cx / texel) * texel - cx) + up * (std::floor(cy / texel) * texel - cy);
  const Vec3 eye = center - dir * (radius + kShadowCasterReach);
  const Mat4 view = lightViewMatrix(eye, rot);
  const Mat4 ortho = glm::ortho(-radius, radius, -radius, radius, 0.f, 2.f * radius + kShadowCasterReach);
  viewProj = ortho * view;
  _shadow.viewProjection = viewProj;
  _shadow.size = size;
  return true;
}

void Renderer::appendInstance(const FrameMesh& f) {
  const MeshRenderer& r = *f.renderer;
  _instances.push_back(InstanceData{*f.world, r.color(), Vec4(r.emissive(), r.unlit() ? 1.f : 0.f, r.receiveShadows() ? 1.f : 0.f, 0.f)});
}

template <typename Visible>
void Renderer::appendBatches(const Mesh* mesh, bool mirrored, uint32_t firstInstance, const FrameMesh* only, Visible visible) {
  const uint32_t n = static_cast<uint32_t>(_instances.size()) - firstInstance;
  if (!n) return;
  const std::vector<MeshPart>& parts = mesh->parts();
  if (n > 1 || parts.empty()) {
    _batches.push_back(MeshBatch{mesh, firstInstance, n, mirrored, false});
    return;
  }
  const FrameMesh& f = *only;
  const size_t before = _batches.size();
  int culled = 0;
  // The test for this instance's parts, which take their centres in mesh space.
  auto partVisible = visible(f);
  for (const MeshPart& p : parts) {
    if (!partVisible(p.center, p.radius * f.scale)) {
      ++culled;
      continue;
    }
    MeshBatch* last = _batches.size() > before ? &_batches.back() : nullptr;
    if (last && last->firstIndex + last->indexCount == p.firstIndex)
      last->indexCount += p.indexCount;
    else
      _batches.push_back(MeshBatch{mesh, firstInstance, 1, mirrored, false, p.firstIndex, p.indexCount});
  }
  _stats.partsCulled += culled;
  if (culled == 0) {
    _batches.back().indexCount = 0;  // all of it: the plain whole-mesh draw
  } else if (_batches.size() == before) {
    _instances.pop_back();  // the sphere around the whole mesh touched the view, no part did
  }
}

bool Renderer::shadowReachesView(const Vec3& center, float radius) const {
  // The sphere swept away from the light (as far as any shadow is cast) misses the slice
  // when both its ends lie beyond one plane.
  constexpr float kShadowLength = 1000.f;
  const Vec3 end = center + _shadowDir * kShadowLength;
  for (const Vec4& p : _shadowSlice)
    if (glm::dot(Vec3(p), center) + p.w < -radius && glm::dot(Vec3(p), end) + p.w < -radius) return false;
  return true;
}

void Renderer::drawShadow() {
  // Casters inside the light's box; only layers the main view shows (a hidden stage casts nothing).
  const Mat4& vp = _shadow.viewProjection;
  uint32_t mask = 0xFFFFFFFFu;
  if (const Camera* m = Camera::main())
    mask = m->cullingMask();
  else if (!_cameras.empty())
    mask = _cameras.front()->cullingMask();
  const float sx = glm::length(Vec3(vp[0][0], vp[1][0], vp[2][0]));
  const float sz = glm::length(Vec3(vp[0][2], vp[1][2], vp[2][2]));
  _instances.clear();
  _batches.clear();
  for (const Bucket& b : _buckets) {
    const uint32_t first = static_cast<uint32_t>(_instances.size());
    const FrameMesh* last = nullptr;
    for (uint32_t k = b.start; k < b.start + b.count; ++k) {
      const FrameMesh& f = _frame[_grouped[k]];
      if (!f.casts || !(f.layerBit & mask)) continue;
      const Vec4 c = vp * Vec4(f.center, 1.f);
      // Ortho: clip xyz is -1..1 inside; the radius in clip units per axis.
      const float rx = f.radius * sx, rz = f.radius * sz;
      if (c.x < -1.f - rx || c.x > 1.f + rx || c.y < -1.f - rx || c.y > 1.f + rx || c.z > 1.f + rz) continue;
      if (!shadowReachesView(f.center, f.radius)) continue;
      appendInstance(f);
      last = &f;
    }
    // The mesh's casting part only (its fine detail casts nothing), culled by that part's runs;
    // mirrored instances wind the other way, which a closed caster's culling must know.
    appendBatches(&b.mesh->shadowCaster(), b.mirrored, first, last, [&](const FrameMesh& f) {
      const Mat4 world = *f.world;
      return [&, world](const Vec3& meshCenter, float radius) {
        const Vec3 center = Vec3(world * Vec4(meshCenter, 1.f));
        const Vec4 c = vp * Vec4(center, 1.f);
        const float rx = radius * sx, rz = radius * sz;
        return !(c.x < -1.f - rx || c.x > 1.f + rx || c.y < -1.f - rx || c.y > 1.f + rx || c.z > 1.f + rz) &&
               shadowReachesView(center, radius);
      };
    });
  }
  _stats.shadowCasters = static_cast<int>(_instances.size());
  _stats.shadowDrawn = true;
  _device->drawShadowMap(_shadow, _batches.data(), _batches.size(), _instances.data(), _instances.size());
}

void Renderer::markPointLit() {
  if (_lighting.pointCount == 0) return;
  for (MeshBatch& b : _batches) {
    // The sphere around the batch's run of parts (or the whole mesh), per instance.
    Vec3 center = b.mesh->boundsCenter();
    float radius = b.mesh->boundsRadius();
    if (b.indexCount) {
      const std::vector<MeshPart>& parts = b.mesh->parts();
      auto p = std::lower_bound(parts.begin(), parts.end(), b.firstIndex,
                                [](const MeshPart& part, uint32_t first) { return part.firstIndex < first; });
      // A run may merge neighbouring parts: take the spheres of all it covers.
      Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
      for (; p != parts.end() && p->firstIndex < b.firstIndex + b.indexCount; ++p) {
        lo = glm::min(lo, p->center - Vec3(p->radius));
        hi = glm::max(hi, p->center + Vec3(p->radius));
      }
      if (lo.x <= hi.x) {
        center = (lo + hi) * 0.5f;
        radius = glm::length(hi - lo) * 0.5f;
      }
    }
    for (uint32_t k = b.firstInstance; k < b.firstInstance + b.instanceCount && !b.pointLit; ++k) {
      const Mat4& w = _instances[k].model;
      const glm::mat3 m3(w);
      const float scale = std::sqrt(std::max({glm::dot(m3[0], m3[0]), glm::dot(m3[1], m3[1]), glm::dot(m3[2], m3[2])}));
      const Vec3 c = Vec3(w * Vec4(center, 1.f));
      for (int i = 0; i < _lighting.pointCount && !b.pointLit; ++i) {
        const Vec4& pr = _lighting.pointPositionRange[i];
        const float reach = pr.w + radius * scale;
        const Vec3 d = c - Vec3(pr);
        b.pointLit = glm::dot(d, d) < reach * reach;
      }
    }
  }
}

void Renderer::drawCamera(const Camera& cam) {
  const Vec4 rect = cam.pixelRect();
  ViewSetup v;
  v.x = static_cast<int>(std::lround(rect.x));
  v.y = static_cast<int>(std::lround(rect.y));
  v.width = std::max(1, static_cast<int>(std::lround(rect.z)));
  v.height = std::max(1, static_cast<int>(std::lround(rect.w)));
  v.clear = cam.clearMode();
  v.clearColor = cam.backgroundColor();
  v.viewProjection = cam.viewProjection();
  v.cameraPosition = cam.node().position();
  v.order = cam.order();
  v.cullingMask = cam.cullingMask();
  v.openCircle = cam.openCircle();
  _device->beginView(v);
  ++_stats.views;

  Vec4 planes[6];
  frustumPlanes(v.viewProjection, planes);
  const uint32_t mask = cam.cullingMask();
  const Vec3 eye = v.cameraPosition, fwd = cam.node().forward();
  _instances.clear();
  _batches.clear();
  for (const Bucket& b : _buckets) {
    const uint32_t first = static_cast<uint32_t>(_instances.size());
    const FrameMesh* last = nullptr;
    for (uint32_t k = b.start; k < b.start + b.count; ++k) {
      const FrameMesh& f = _frame[_grouped[k]];
      if (!(f.layerBit & mask) || !sphereVisible(planes, f.center, f.radius)) {
        ++_stats.culled;
        continue;
      }
      appendInstance(f);
      last = &f;
    }
    appendBatches(b.mesh, b.mirrored, first, last, [&planes](const FrameMesh& f) {
      // The view's planes taken into the mesh's own space once (a plane p meets world point
      // W x where p W meets x), so each of a large mesh's parts costs six dot products.
      std::array<Vec4, 6> local;
      for (int i = 0; i < 6; ++i) local[i] = planes[i] * *f.world;
      return [local](const Vec3& center, float radius) { return sphereVisible(local.data(), center, radius); };
    });
  }
  // Blended meshes after the opaque world, farthest first.
  _draws.clear();
  for (uint32_t i : _blendedIndex) {
    const FrameMesh& f = _frame[i];
    if (!(f.layerBit & mask) || !sphereVisible(planes, f.center, f.radius)) {
      ++_stats.culled;
      continue;
    }
    const float depth = std::max(glm::dot(f.center - eye, fwd), 0.f);
    _draws.push_back({static_cast<uint64_t>(~floatBits(depth)), i});
  }
  std::sort(_draws.begin(), _draws.end(), [](const DrawKey& a, const DrawKey& b) { return a.key < b.key; });
  for (const DrawKey& d : _draws) {
    const FrameMesh& f = _frame[d.index];
    const Mesh* mesh = f.renderer->mesh().get();
    if (_batches.empty() || !_batches.back().blended || _batches.back().mesh != mesh || _batches.back().mirrored != f.mirrored)
      _batches.push_back(MeshBatch{mesh, static_cast<uint32_t>(_instances.size()), 0, f.mirrored, true});
    ++_batches.back().instanceCount;
    appendInstance(f);
  }
  markPointLit();
  _stats.meshBatches += static_cast<int>(_batches.size());
  _stats.meshInstances += static_cast<int>(_instances.size());
  if (!_batches.empty()) _device->drawMeshes(_batches.data(), _batches.size(), _instances.data(), _instances.size());
  drawBillboards(cam, planes);
}

void Renderer::drawBillboards(const Camera& cam, const Vec4 planes[6]) {
  const RenderScene& rs = RenderScene::get();
  const Quat rot = cam.node().rotation();
  BillboardView view{cam.node().position(), rot * kRight, rot * kUp, rot * kForward};
  _owners.clear();
  for (ParticleSystem* p : rs.particles.items()) {
    if (p->particleCount() == 0 || !cam.seesLayer(p->node().layer())) continue;
    if (!sphereVisible(planes, p->boundsCenter(), p->boundsRadius())) continue;
    _owners.push_back({glm::dot(p->boundsCenter() - view.position, view.forward), 0, p});
  }
  for (TrailRenderer* t : rs.trails.items()) {
    Vec3 h;
    if (!cam.seesLayer(t->node().layer()) || !t->head(h) || t->pointCount() == 0) continue;
    _owners.push_back({glm::dot(h - view.position, view.forward), 1, t});
  }
  for (SpriteRenderer* s : rs.sprites.items()) {
    if (!s->visible() || !cam.seesLayer(s->node().layer()) || !s->resolve()) continue;
    const Vec2 q = s->quadSize();
    const Vec3 sc = glm::abs(s->node().lossyScale());
    const float r = glm::length(q) * std::max({sc.x, sc.y, sc.z});
    const Vec3 c = s->node().position();
    if (r <= 0.f || !sphereVisible(planes, c, r)) continue;
    _owners.push_back({glm::dot(c - view.position, view.forward), 2, s});
  }
  if (_owners.empty()) return;
  std::sort(_owners.begin(), _owners.end(), [](const Owner& a, const Owner& b) { return a.depth > b.depth; });
  QuadSink sink{&_quads, 0};
  _quadBatches.clear();
  for (const Owner& o : _owners) {
    uint32_t texture;
    BlendMode blend;
    const uint32_t first = static_cast<uint32_t>(sink.quads());
    size_t n = 0;
    if (o.kind == 0) {
      const auto* p = static_cast<const ParticleSystem*>(o.ptr);
      texture = _device->builtinTexture(p->settings().texture);
      blend = p->settings().blend;
      n = BillboardBuilder::particles(*p, view, sink, _depthScratch, _orderScratch);
    } else if (o.kind == 1) {
      const auto* t = static_cast<const TrailRenderer*>(o.ptr);
      texture = _device->builtinTexture(t->texture);
      blend = t->blend;
      n = BillboardBuilder::trail(*t, view, sink);
    } else {
      const auto* s = static_cast<const SpriteRenderer*>(o.ptr);
      texture = s->image().texture ? s->image().texture : _device->builtinTexture(BuiltinTexture::White);
      blend = s->blend;
      n = BillboardBuilder::sprite(*s, view, sink);
    }
    if (n == 0) continue;
    if (!_quadBatches.empty() && _quadBatches.back().texture == texture && _quadBatches.back().blend == blend &&
        _quadBatches.back().firstQuad + _quadBatches.back().quadCount == first) {
      _quadBatches.back().quadCount += static_cast<uint32_t>(n);
    } else {
      _quadBatches.push_back({texture, blend, first, static_cast<uint32_t>(n)});
    }
  }
  const size_t quadCount = sink.quads();
  _stats.billboardQuads += static_cast<int>(quadCount);
  if (quadCount) _device->drawBillboards(_quadBatches.data(), _quadBatches.size(), _quads.data(), quadCount);
}

}  // namespace engine
