/*
 * Draws frames with OpenGL in one of two ways, chosen by beginFrame(). With multisampling, or when
 * the world picture cannot be made, views and draws run at once. Otherwise they are noted in _log,
 * and endFrame() either shows the kept picture again, if the log matches that of the last drawn
 * frame, or replays it. The shadow map is drawn at once in both cases and kept while its casters
 * stay the same. The order is beginFrame(), drawShadowMap(), then each beginView() with its draws,
 * then endFrame(), all with the GL context current.
 */
#include "engine/render/GlRenderDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
using glshaders::Program;

GLuint buildProgram(Program which, bool es, std::string* log) {
  return buildGlProgram(glshaders::programName(which), glshaders::glslSource(glshaders::vertexBody(which), es),
                        glshaders::glslSource(glshaders::fragmentBody(which), es), log);
}

bool contextIsEs() { return !epoxy_is_desktop_gl(); }

// Mesa's llvmpipe and softpipe, SwiftShader, and the other CPU rasterisers name themselves so.
bool isSoftwareRenderer(const char* renderer) {
  // glGetString() gives null on an error; that counts as a hardware renderer.
  if (!renderer) return false;
  const std::string r(renderer);
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

// Procedural textures for particles and trails (white, alpha shaped).
void makeBuiltin(BuiltinTexture kind, std::vector<uint8_t>& px, int& w, int& h) {
  // Fills px with RGBA rows, replacing what it held. The shape is in the alpha; the colour stays
  // white except for the shading of smoke.
  w = h = 64;
  px.assign(static_cast<size_t>(w * h * 4), 255);
  // (1 - r²)² falls from 1 at the centre to 0 at r = 1 and flattens out there, so no rim shows; r
  // = 0.5 gives 0.5625.
  auto soft = [](float r) { return std::clamp(1.f - r * r, 0.f, 1.f) * std::clamp(1.f - r * r, 0.f, 1.f); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at pixel centres over -1..1: column 0 gives u = -0.984 and column 63 gives 0.984,
      // so the shapes are symmetric.
      const float u = (x + 0.5f) / w * 2.f - 1.f, v = (y + 0.5f) / h * 2.f - 1.f;
      const float r = std::sqrt(u * u + v * v);
      float a = 1.f, shade = 1.f;
      switch (kind) {
        case BuiltinTexture::White: break;
        case BuiltinTexture::Soft: a = soft(r); break;
        // Opaque up to r = 23/24, then a ramp down to 0 at r = 1, a little over one pixel wide,
        // which smooths the edge.
        case BuiltinTexture::Circle: a = std::clamp((1.f - r) * 24.f, 0.f, 1.f); break;
        case BuiltinTexture::Smoke: {
          // A puff: a few overlapping soft blobs, brighter towards the top.
          const float blobs[5][3] = {
              {0.f, 0.f, 0.62f}, {-0.35f, 0.2f, 0.45f}, {0.35f, 0.25f, 0.42f}, {0.1f, -0.35f, 0.45f}, {-0.2f, -0.25f, 0.38f}};
          float sum = 0.f;
          for (auto& b : blobs) {
            // Each blob is a centre and a radius, so the scaled distance is 1 at its rim and
            // soft() adds nothing beyond.
            const float du = (u - b[0]) / b[2], dv = (v - b[1]) / b[2];
            sum += soft(std::sqrt(du * du + dv * dv));
          }
          // The factor 1 - r forces the alpha to 0 at the circle touching the texture's edges,
          // whatever the blobs add. The gain of 1.4 makes up for it in the middle: where the sum
          // is 1, the puff is fully opaque out to r = 0.286.
          a = std::clamp(sum, 0.f, 1.f) * std::clamp(1.f - r, 0.f, 1.f) * 1.4f;
          a = std::min(a, 1.f);
          shade = 0.82f + 0.18f * (v * 0.5f + 0.5f);
          break;
        }
        case BuiltinTexture::Line: {
          const float across = std::abs(v);
          // Constant along u and fading towards both v edges (v = 0.5 gives 0.354), which fits
          // ribbons whose v runs across their width.
          a = std::pow(std::clamp(1.f - across, 0.f, 1.f), 1.5f);
          break;
        }
        default: break;
      }
      uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
      const uint8_t c = static_cast<uint8_t>(std::clamp(shade, 0.f, 1.f) * 255.f);
      p[0] = p[1] = p[2] = c;
      p[3] = static_cast<uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
    }
}
}  // namespace

GlRenderDevice::GlRenderDevice() = default;

// Needs a current context. When init() fails, the device is destroyed on return, and its
// destructor deletes the GL objects made so far.
std::unique_ptr<GlRenderDevice> GlRenderDevice::create() {
  if (!SDL_GL_GetCurrentContext()) {
    Log::error("Render", "no current OpenGL context");
    return nullptr;
  }
  std::unique_ptr<GlRenderDevice> d(new GlRenderDevice());
  std::string log;
  if (!d->init(&log)) {
    Log::error("Render", "cannot build the shaders: ", log);
    return nullptr;
  }
  return d;
}

// Builds every program and throws it away, to test the shaders. It goes on after a failure so that
// the log lists all the broken ones.
bool GlRenderDevice::compileAll(std::string* log) {
  const bool es = contextIsEs();
  bool ok = true;
  for (int i = 0; i < static_cast<int>(Program::Count); ++i) {
    GLuint p = buildProgram(static_cast<Program>(i), es, log);
    if (!p)
      ok = false;
    else
      glDeleteProgram(p);
  }
  return ok;
}

// Sets up in order of need: programs, their uniform locations, renderer defaults, buffers and
// built-in textures, and last warmUp(), which draws with all of them. Returns false with the
// reason in the log.
bool GlRenderDevice::init(std::string* log) {
  _context = SDL_GL_GetCurrentContext();
  _es = contextIsEs();
  _lit = buildProgram(Program::Lit, _es, log);
  _depth = buildProgram(Program::Depth, _es, log);
  _billboard = buildProgram(Program::Billboard, _es, log);
  _present = buildProgram(Program::Present, _es, log);
  _litNoPoints = buildProgram(Program::LitNoPoints, _es, log);
  _cover = buildProgram(Program::Cover, _es, log);
  // Checked after all the builds, so one run reports the errors of every program.
  if (!_lit || !_depth || !_billboard || !_present || !_litNoPoints || !_cover) return false;

  // Locations differ from program to program, so each lit program gets its own set. The list is
  // positional and must follow the member order of LitUniforms.
  auto litUniforms = [](uint32_t program) {
    auto L = [program](const char* n) { return glGetUniformLocation(program, n); };
    return LitUniforms{L("u_viewProj"),       L("u_shadowViewProj"), L("u_shadowNormalOffset"), L("u_cameraPos"), L("u_ambient"),
                       L("u_dirDirection"),   L("u_dirColor"),       L("u_pointCount"),         L("u_pointPosRange"),
                       L("u_pointColor"),     L("u_fog"),            L("u_fogColor"),           L("u_shadowLight"),
                       L("u_shadowStrength"), L("u_shadowMap")};
  };
  _litU = litUniforms(_lit);
  _litNoPointsU = litUniforms(_litNoPoints);
  auto B = [this](const char* n) { return glGetUniformLocation(_billboard, n); };
  _bbU = {B("u_viewProj"), B("u_texture"), B("u_additive"), B("u_cameraPos"), B("u_fog"), B("u_fogColor")};
  _depthViewProj = glGetUniformLocation(_depth, "u_viewProj");
  _presentWorld = glGetUniformLocation(_present, "u_world");
  _coverCircle = glGetUniformLocation(_cover, "u_circle");
  _coverViewSize = glGetUniformLocation(_cover, "u_viewSize");
  // Core profiles refuse to draw without a vertex array bound, even when the shader reads no
  // attributes; this one serves presentWorld() and coverOutside().
  glGenVertexArrays(1, &_emptyVao);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  _maxSamples = static_cast<int>(maxSamples);
  // The defaults must be set before warmUp(), which asks the settings for the shadow map size.
  if (isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
    RenderSettings::setRendererDefaults(0, 1024);
    Log::info("Render", "software renderer: no multisampling and a 1024 shadow map unless the scene asks");
  } else {
    RenderSettings::setRendererDefaults(4, 2048);
  }

  glGenBuffers(1, &_instanceVbo);
  glGenVertexArrays(1, &_quadVao);
  glGenBuffers(1, &_quadVbo);
  glGenBuffers(1, &_quadIbo);
  // The vertex array records the index buffer and the attribute pointers set while it is bound, so
  // drawBillboardsNow() only has to bind it again.
  glBindVertexArray(_quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  // The offsets follow BillboardVertex: three position floats end at byte 12, two texture floats
  // at byte 20, then four colour bytes are read as 0..1. They must change along with the struct.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BillboardVertex), reinterpret_cast<void*>(20));
  glBindVertexArray(0);

  std::vector<uint8_t> px;
  for (int i = 0; i < static_cast<int>(BuiltinTexture::Count); ++i) {
    int w, h;
    makeBuiltin(static_cast<BuiltinTexture>(i), px, w, h);
    _builtin[i] = createTexture(w, h, px.data(), true);
  }
  _scratchIndices.reserve(6 * 4096);
  warmUp();
  // GL holds an error until it is asked for, so one check here covers all the set-up calls above,
  // the warm-up included.
  const GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    if (log) *log += "GL error " + std::to_string(err) + " while setting up\n";
    return false;
  }
  return true;
}

GlRenderDevice::~GlRenderDevice() {
  if (_drawnFrames || _keptFrames) Log::info("Render", "world drawn afresh in ", _drawnFrames, " frames, shown again from the kept picture in ", _keptFrames);
  // Only touch GL while our own context is current (it may already be gone at shutdown).
  if (!_context || SDL_GL_GetCurrentContext() != _context) return;
  // Slots handed back through releaseMesh() hold zero names and are skipped.
  for (auto& m : _meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  for (uint32_t t : _builtin)
    if (t) glDeleteTextures(1, &t);
  glDeleteBuffers(1, &_instanceVbo);
  glDeleteVertexArrays(1, &_quadVao);
  glDeleteBuffers(1, &_quadVbo);
  glDeleteBuffers(1, &_quadIbo);
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTex) glDeleteTextures(1, &_shadowTex);
  if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
  if (_msaaColor) glDeleteRenderbuffers(1, &_msaaColor);
  if (_msaaDepth) glDeleteRenderbuffers(1, &_msaaDepth);
  if (_worldFbo) glDeleteFramebuffers(1, &_worldFbo);
  if (_worldColor) glDeleteTextures(1, &_worldColor);
  if (_worldDepth) glDeleteRenderbuffers(1, &_worldDepth);
  glDeleteVertexArrays(1, &_emptyVao);
  glDeleteProgram(_lit);
  glDeleteProgram(_litNoPoints);
  glDeleteProgram(_cover);
  glDeleteProgram(_depth);
  glDeleteProgram(_billboard);
  glDeleteProgram(_present);
}

// Returns 0 for an empty size. With smooth set, rgba must point at width * height * 4 bytes, since
// the smaller levels are computed from it; the texture then gets a full mipmap chain.
uint32_t GlRenderDevice::createTexture(int width, int height, const uint8_t* rgba, bool smooth) {
  if (width <= 0 || height <= 0) return 0;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (smooth) {
    // The smaller levels are box-filtered here rather than by the driver: a software GL
    // builds a blit pipeline for its first mipmap, which costs a tenth of a second at start-up.
    std::vector<uint8_t> level(rgba, rgba + static_cast<size_t>(width) * height * 4), next;
    int w = width, h = height;
    // The chain must run down to 1 x 1: GL treats a texture with missing levels as incomplete
    // under a mipmap filter. A 64 x 64 texture gets levels 1 to 6; a side that reaches 1 stays
    // there while the other goes on halving.
    for (int lv = 1; w > 1 || h > 1; ++lv) {
      const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
      next.assign(static_cast<size_t>(nw) * nh * 4, 0);
      for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
          for (int c = 0; c < 4; ++c) {
            // The clamps matter only for a side that is already 1: both samples then fall on the
            // same row or column, which is counted twice, and the divisor of 4 still holds.
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            const int sum =
                level[(y0 * w + x0) * 4 + c] + level[(y0 * w + x1) * 4 + c] + level[(y1 * w + x0) * 4 + c] + level[(y1 * w + x1) * 4 + c];
            // Adding 2 rounds to the nearest value: 255 + 255 + 255 + 254 = 1019 gives 255 where
            // plain division gives 254.
            next[(y * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
          }
      glTexImage2D(GL_TEXTURE_2D, lv, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
      // Each level is made from the one before it, not from the full picture.
      level.swap(next);
      w = nw;
      h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

// One instanced batch: its mesh (uploaded on first use) with the batch's slice of the
// instance buffer as per-instance attributes.
void GlRenderDevice::drawBatch(const MeshBatch& b) {
  // A mesh remembers its handle and the device generation that issued it. When the generation
  // differs the handle names nothing here, so the mesh is uploaded. Handles are slot numbers plus
  // one.
  uint32_t h = b.mesh->gpuGeneration() == generation() ? b.mesh->gpuHandle() : uploadMesh(*b.mesh);
  const GpuMesh& g = _meshes[h - 1];
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  // The first instance is chosen by moving the attribute pointers, as the draw call itself has no
  // base instance. A pointer takes the buffer bound at that moment, so _instanceVbo must be bound
  // first and already filled by bindInstances(). Slots 3 to 6 take the four matrix columns, slots
  // 7 and 8 the two vectors after it.
  const size_t base = b.firstInstance * sizeof(InstanceData);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + 16 * c));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + 64));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + 80));
  // An index count of 0 stands for the whole mesh; otherwise the batch draws only the range
  // starting at firstIndex.
  const GLsizei count = b.indexCount ? static_cast<GLsizei>(b.indexCount) : g.indexCount;
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)),
                          static_cast<GLsizei>(b.instanceCount));
}

void GlRenderDevice::destroyTexture(uint32_t texture) {
  if (!texture) return;
  GLuint t = texture;
  glDeleteTextures(1, &t);
}

// Copies the vertices and indices into new GL buffers, puts their names in a slot of _meshes and
// tells the mesh its handle and generation, so that later batches find it without another upload.
uint32_t GlRenderDevice::uploadMesh(const Mesh& mesh) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)), mesh.vertices().data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
  // Bound while the vertex array is, which makes the index buffer part of it; drawBatch() relies
  // on that.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)), mesh.indices().data(),
               GL_STATIC_DRAW);
  // Slots 3 to 8 step once per instance instead of once per vertex. Their pointers are left to
  // drawBatch(), since they change with every batch.
  for (int i = 3; i <= 8; ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(i));
    glVertexAttribDivisor(static_cast<GLuint>(i), 1);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(mesh.indices().size());
  uint32_t handle;
  // Freed slots are used again and the others never move, so handles held by other meshes stay
  // valid. A handle is the slot plus one, leaving 0 for none.
  if (!_freeMeshes.empty()) {
    handle = _freeMeshes.back();
    _freeMeshes.pop_back();
    _meshes[handle - 1] = g;
  } else {
    _meshes.push_back(g);
    handle = static_cast<uint32_t>(_meshes.size());
  }
  mesh.setGpu(handle, generation());
  return handle;
}

// Frees the buffers and the slot of one mesh; 0 and handles past the end are ignored. Give each
// handle back once only, as a slot listed free twice would go to two meshes. Without our context
// the GL calls are skipped, but the slot is still recycled.
void GlRenderDevice::releaseMesh(uint32_t handle) {
  if (handle == 0 || handle > _meshes.size()) return;
  GpuMesh& g = _meshes[handle - 1];
  if (_context && SDL_GL_GetCurrentContext() == _context) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  // Zeroed names keep the destructor from deleting these objects a second time.
  g = GpuMesh{};
  _freeMeshes.push_back(handle);
}

// Decides whether this frame is multisampled and makes the buffers fit it. It sets _useMsaa, which
// bindTarget(), beginFrame() and endFrame() read, so it must run before them in a frame.
void GlRenderDevice::ensureMsaa(int width, int height) {
  // A setting of 8 on a driver that allows 4 gives 4; a result of 0 or 1 means no multisampling.
  int samples = std::min(RenderSettings::get().msaaSamples(), _maxSamples);
  _useMsaa = samples > 1;
  if (!_useMsaa) return;
  if (_msaaFbo && _msaaW == width && _msaaH == height && _msaaSamples == samples) return;
  if (!_msaaFbo) {
    glGenFramebuffers(1, &_msaaFbo);
    glGenRenderbuffers(1, &_msaaColor);
    glGenRenderbuffers(1, &_msaaDepth);
  }
  // Giving the existing renderbuffers new storage resizes them in place, so the names are made
  // only once.
  glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::warn("Render", "multisampling is not available; drawing without it");
    // Multisampling is turned off both in the shared settings and for the frame in hand, which
    // then goes on with the plain target.
    RenderSettings::get().msaa = 0;
    _useMsaa = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _msaaW = width;
  _msaaH = height;
  _msaaSamples = samples;
}

// Makes the depth texture and its framebuffer on first use and gives them new storage when the
// size changes; otherwise it returns at once and the contents stay.
void GlRenderDevice::ensureShadowMap(int size) {
  if (_shadowFbo && _shadowSize == size) return;
  // New storage holds no shadows, so the kept map must not be matched by shadowMapUnchanged().
  _shadowKept = false;
  if (!_shadowFbo) {
    glGenFramebuffers(1, &_shadowFbo);
    glGenTextures(1, &_shadowTex);
  }
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns whether the given depth is at or before the stored one,
  // not the depth itself; linear filtering can then blend neighbouring results into a softer edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
  const GLenum none = GL_NONE;
  // The framebuffer has no colour attachment, and some GL versions call it incomplete unless the
  // draw and read buffers are set to none.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _shadowSize = size;
}

// The multisampled buffer comes first, then the world picture while _drawingWorld is set, then the
// window. Passes call this instead of binding a framebuffer themselves, so one flag redirects them
// all.
void GlRenderDevice::bindTarget() { glBindFramebuffer(GL_FRAMEBUFFER, _useMsaa ? _msaaFbo : _drawingWorld ? _worldFbo : 0); }

// Makes or resizes the off-screen picture the world is drawn into and returns whether it can be
// used. On false the caller has to draw to the window.
bool GlRenderDevice::ensureWorldTarget(int width, int height) {
  if (_worldFbo && _worldW == width && _worldH == height) return true;
  if (!_worldFbo) {
    glGenFramebuffers(1, &_worldFbo);
    glGenTextures(1, &_worldColor);
    glGenRenderbuffers(1, &_worldDepth);
  }
  glBindTexture(GL_TEXTURE_2D, _worldColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The picture is shown at its own size, pixel for pixel, so no filtering is needed.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, _worldDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, _worldFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _worldColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _worldDepth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The new storage is blank, so endFrame() must not show it as the last picture.
  _pictureCurrent = false;
  if (!complete) {
    Log::warn("Render", "cannot draw the world into a picture of its own; drawing it straight to the window");
    // From the next beginFrame() on, this flag turns noting off, so frames are drawn at once and
    // the target is not tried again.
    _worldBroken = true;
    return false;
  }
  _worldW = width;
  _worldH = height;
  return true;
}

// A software GL builds each program's machine code for the states it is first drawn with
// (tens of milliseconds a program, a quarter of a second on a busy machine): the hub's first
// frame stalled for it. Drawing one triangle with every program and state a frame uses, into
// a few pixels of targets of the frame's own formats, builds them at start-up instead.
void GlRenderDevice::warmUp() {
  // Everything below draws into this small picture; without it the warm-up is skipped and the
  // programs meet their states in the first real frame.
  if (!ensureWorldTarget(4, 4)) return;
  const uint32_t white = 0xffffffffu;
  std::vector<MeshVertex> corners = {{Vec3(-1.f, -1.f, 0.5f), Vec3(0.f, 0.f, -1.f), white},
                                     {Vec3(-1.f, 1.f, 0.5f), Vec3(0.f, 0.f, -1.f), white},
                                     {Vec3(1.f, -1.f, 0.5f), Vec3(0.f, 0.f, -1.f), white}};
  const Mesh triangle(std::move(corners), {0, 1, 2});
  const InstanceData instance{Mat4(1.f), Vec4(1.f), Vec4(0.f, 0.f, 1.f, 0.f)};
  // One directional light with a shadow, one point light and fog, so that the lighting inputs of
  // the lit programs are all in use.
  FrameLighting lighting;
  lighting.directionalCount = 1;
  lighting.directionalDirection[0] = -kUp;
  lighting.directionalColor[0] = Vec3(1.f);
  lighting.shadowLight = 0;
  lighting.fog = true;
  lighting.pointCount = 1;
  lighting.pointPositionRange[0] = Vec4(0.f, 0.f, 0.f, 1.f);
  _lighting = lighting;
  _width = _height = 4;
  ShadowSetup shadow;
  // The map is made at the size the settings ask for, so later frames of that size need no new
  // storage.
  shadow.size = RenderSettings::get().shadowMapTexels();
  const MeshBatch caster{&triangle, 0, 1, false, false};
  // Comes before the view because it sets _shadowReady, without which the lit programs would be
  // told there is no shadow.
  drawShadowMap(shadow, &caster, 1, &instance, 1);
  _drawingWorld = true;
  ViewSetup view;
  view.width = view.height = 4;
  // A radius above 0 makes beginViewNow() run the cover program too.
  view.openCircle = Vec3(2.f, 2.f, 1.f);
  // The functions ending in Now draw at once whatever _noting says; the plain ones might only add
  // to the log.
  beginViewNow(view);
  // Opaque, mirrored and blended batches, without point lights and with them.
  MeshBatch batches[6] = {{&triangle, 0, 1, false, false}, {&triangle, 0, 1, true, false}, {&triangle, 0, 1, false, true},
                          {&triangle, 0, 1, false, false}, {&triangle, 0, 1, true, false}, {&triangle, 0, 1, false, true}};
  for (int i = 3; i < 6; ++i) batches[i].pointLit = true;
  drawMeshesNow(batches, 6, &instance, 1);
  BillboardVertex quads[8];
  for (int i = 0; i < 8; ++i) quads[i] = BillboardVertex{Vec3((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, 0.5f), Vec2(0.f), white};
  const uint32_t tex = _builtin[static_cast<int>(BuiltinTexture::White)];
  const BillboardBatch billboards[2] = {{tex, BlendMode::Alpha, 0, 1}, {tex, BlendMode::Additive, 1, 1}};
  drawBillboardsNow(billboards, 2, quads, 2);
  _drawingWorld = false;
  _width = _height = 1;  // one pixel of the window, which the first frame covers
  presentWorld();
  // Waits until the driver has done the work, so its cost falls here and not in the first frame.
  glFinish();
  // Forget the triangle: nothing kept may point at it once it is gone.
  _shadowKept = false;
  _keptBatches.clear();
  _keptInstances.clear();
  _pictureCurrent = false;
  // Puts back the plain GL state that the passes above have changed.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
}

// glClear() obeys the scissor box and the depth mask. Both are opened first, or the last view's
// box would limit the clear and a closed mask would leave the old depth.
void GlRenderDevice::clearTarget() {
  bindTarget();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, _width, _height);
  // The window starts black where no camera draws.
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Starts a frame: sizes are raised to at least 1, the lighting is copied, and the shadow flags are
// reset until drawShadowMap() sets them.
void GlRenderDevice::beginFrame(int width, int height, const FrameLighting& lighting) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
  _lighting = lighting;
  _shadowReady = false;
  _shadowRedrawn = false;
  ensureMsaa(_width, _height);
  // Noting needs the plain world picture, so it is off with multisampling. ensureMsaa() must have
  // run, as it settles _useMsaa.
  _noting = !_useMsaa && !_worldBroken;
  _drawingWorld = false;
  _log.clear();
  if (!_noting) {
    // A frame drawn at once leaves no log, so the kept one no longer describes the last frame and
    // must not be matched later.
    _keptValid = false;
    clearTarget();
  }
}

// Empties the lists but keeps their memory, so frames of a steady size need no allocation. Size,
// lighting and the shadow flag are left, since endFrame() overwrites them.
void GlRenderDevice::FrameLog::clear() {
  commands.clear();
  views.clear();
  batches.clear();
  serials.clear();
  instances.clear();
  billboards.clear();
  quads.clear();
}

namespace {
// Compares exactly, without a tolerance: the smallest camera movement makes the view differ and
// the world is drawn again.
bool sameView(const ViewSetup& a, const ViewSetup& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.clear == b.clear && a.clearColor == b.clearColor &&
         a.viewProjection == b.viewProjection && a.cameraPosition == b.cameraPosition && a.order == b.order && a.cullingMask == b.cullingMask &&
         a.openCircle == b.openCircle;
}

bool sameLighting(const FrameLighting& a, const FrameLighting& b) {
  // Only the slots in use: the ones past the counts are never read (and may hold anything).
  const int dirs = std::clamp(a.directionalCount, 0, kMaxDirectionalLights), points = std::clamp(a.pointCount, 0, kMaxPointLights);
  // Both counts are compared as well as the slots, so the ranges taken from a also fit b; the
  // clamps keep them inside the arrays whatever the counts say.
  return a.ambient == b.ambient && a.directionalCount == b.directionalCount &&
         std::equal(a.directionalDirection, a.directionalDirection + dirs, b.directionalDirection) &&
         std::equal(a.directionalColor, a.directionalColor + dirs, b.directionalColor) && a.pointCount == b.pointCount &&
         std::equal(a.pointPositionRange, a.pointPositionRange + points, b.pointPositionRange) &&
         std::equal(a.pointColor, a.pointColor + points, b.pointColor) && a.fog == b.fog && a.fogColor == b.fogColor &&
         a.fogStart == b.fogStart && a.fogEnd == b.fogEnd && a.shadowLight == b.shadowLight &&
         a.shadowViewProjection == b.shadowViewProjection && a.shadowStrength == b.shadowStrength &&
         a.shadowNormalOffset == b.shadowNormalOffset && a.shadowMapSize == b.shadowMapSize;
}

// Meshes are compared by address, which a later mesh may take over; sameAs() therefore compares
// the noted serials too.
bool sameBatch(const MeshBatch& a, const MeshBatch& b) {
  return a.mesh == b.mesh && a.firstInstance == b.firstInstance && a.instanceCount == b.instanceCount && a.mirrored == b.mirrored &&
         a.blended == b.blended && a.pointLit == b.pointLit && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}
}  // namespace

// Billboards are left out on purpose: a frame with any is always drawn (they move nearly
// every frame, and a sprite's texture may change under the same id).
bool GlRenderDevice::FrameLog::sameAs(const FrameLog& o) const {
  if (width != o.width || height != o.height || shadowReady != o.shadowReady || !billboards.empty() || !o.billboards.empty()) return false;
  // The sizes must match first: the comparisons below read the other log for the length of this
  // one.
  if (commands.size() != o.commands.size() || views.size() != o.views.size() || batches.size() != o.batches.size() ||
      instances.size() != o.instances.size())
    return false;
  for (size_t i = 0; i < commands.size(); ++i) {
    const FrameCommand &a = commands[i], &b = o.commands[i];
    if (a.kind != b.kind || a.first != b.first || a.count != b.count || a.firstData != b.firstData || a.dataCount != b.dataCount) return false;
  }
  // Instances are compared byte by byte, so any changed bit counts as a difference. The empty case
  // is kept away from memcmp(), which must not be given null pointers.
  return std::equal(views.begin(), views.end(), o.views.begin(), sameView) &&
         std::equal(batches.begin(), batches.end(), o.batches.begin(), sameBatch) && serials == o.serials &&
         (instances.empty() || std::memcmp(instances.data(), o.instances.data(), instances.size() * sizeof(InstanceData)) == 0) &&
         sameLighting(lighting, o.lighting);
}

// Runs the noted commands in the order they came. Each holds positions into the lists, not
// pointers, because the lists may move in memory while they grow.
void GlRenderDevice::replay(const FrameLog& log) {
  for (const FrameCommand& c : log.commands) {
    switch (c.kind) {
      case FrameCommand::View: beginViewNow(log.views[c.first]); break;
      case FrameCommand::Meshes:
        drawMeshesNow(log.batches.data() + c.first, c.count, log.instances.data() + c.firstData, c.dataCount);
        break;
      case FrameCommand::Billboards:
        drawBillboardsNow(log.billboards.data() + c.first, c.count, log.quads.data() + c.firstData, c.dataCount);
        break;
    }
  }
}

// Copies the world picture over the window with three vertices and no attributes, which the vertex
// shader has to place by itself. Depth test, blending, culling and scissor are off so that nothing
// holds back a pixel.
void GlRenderDevice::presentWorld() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _width, _height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(_present);
  glUniform1i(_presentWorld, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _worldColor);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Uploads the instances of one pass, to be called before its drawBatch() calls. The capacity grows
// to twice the need, with room for at least 256: a pass of 100 instances reserves 256, one of 300
// then reserves 600, and one of 500 fits.
void GlRenderDevice::bindInstances(const InstanceData* instances, size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  const size_t bytes = count * sizeof(InstanceData);
  // The buffer keeps its size: each pass orphans it (the driver hands back fresh storage
  // without waiting for draws still reading the old) and writes only what it uses.
  if (bytes > _instanceBytes) _instanceBytes = std::max(bytes * 2, sizeof(InstanceData) * 256);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceBytes), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
}

// Compares this frame's casters with those of the kept map. On a difference it also stores the new
// ones as kept, so a caller that gets false must go on to draw the map.
bool GlRenderDevice::shadowMapUnchanged(const ShadowSetup& setup, const MeshBatch* batches, size_t batchCount,
                                        const InstanceData* instances, size_t instanceCount) {
  const bool same = _shadowKept && _shadowSize == setup.size && _keptShadow.viewProjection == setup.viewProjection &&
                    _keptBatches.size() == batchCount && _keptInstances.size() == instanceCount &&
                    std::equal(batches, batches + batchCount, _keptBatches.begin(),
                               [](const MeshBatch& a, const MeshBatch& b) {
                                 // The blended and pointLit flags are left out because the depth
                                 // pass never reads them.
                                 return a.mesh == b.mesh && a.firstInstance == b.firstInstance && a.instanceCount == b.instanceCount &&
                                        a.mirrored == b.mirrored && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
                               }) &&
                    (instanceCount == 0 || std::memcmp(instances, _keptInstances.data(), instanceCount * sizeof(InstanceData)) == 0);
  if (same) return true;
  _keptShadow = setup;
  _keptBatches.assign(batches, batches + batchCount);
  _keptInstances.assign(instances, instances + instanceCount);
  return false;
}

// Must run after beginFrame(), which clears the flags set here, and before the meshes that sample
// the map.
void GlRenderDevice::drawShadowMap(const ShadowSetup& setup, const MeshBatch* batches, size_t batchCount, const InstanceData* instances,
                                   size_t instanceCount) {
  // Goes before the comparison, since a change of size drops the kept map.
  ensureShadowMap(setup.size);
  // The same casters in the same places from the same light: last frame's map still holds.
  if (shadowMapUnchanged(setup, batches, batchCount, instances, instanceCount)) {
    _shadowReady = true;
    return;
  }
  _shadowKept = true;
  // Tells endFrame() that the shadows have changed, so the world is drawn again even if its own
  // log is the same.
  _shadowRedrawn = true;
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, setup.size, setup.size);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  // Open props and thin open walls cast with both faces. A closed mesh casts with the faces
  // turned to the light alone: the ones turned away lie behind them along every ray, so the
  // map is the same for half the faces. The slope bias keeps lit faces clean.
  glCullFace(GL_BACK);
  // These follow the GL state, so a call is made only when a batch differs from the one before.
  bool culling = false, mirrored = false;
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // engine winding with the light's view flipping Z, as for the camera
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light by 1.5 times the polygon's slope plus 3 of the
  // smallest depth steps, so a lit surface does not shadow itself through rounding.
  glPolygonOffset(1.5f, 3.f);
  glUseProgram(_depth);
  glUniformMatrix4fv(_depthViewProj, 1, GL_FALSE, glm::value_ptr(setup.viewProjection));
  // With no casters the map stays cleared to the farthest depth and is still marked ready.
  if (instanceCount) {
    bindInstances(instances, instanceCount);
    for (size_t i = 0; i < batchCount; ++i) {
      const MeshBatch& b = batches[i];
      if (b.mesh->closed() != culling) {
        culling = !culling;
        culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
      }
      if (b.mirrored != mirrored) {
        mirrored = b.mirrored;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
      }
      drawBatch(b);
    }
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  _shadowReady = true;
  // Back to the frame's own target and size, since draws made at once follow straight after this
  // pass.
  bindTarget();
  glViewport(0, 0, _width, _height);
}

void GlRenderDevice::beginView(const ViewSetup& view) {
  if (!_noting) return beginViewNow(view);
  // The command takes the list's size before the view is added, which is the position the view is
  // about to get.
  _log.commands.push_back({FrameCommand::View, static_cast<uint32_t>(_log.views.size()), 1, 0, 0});
  _log.views.push_back(view);
}

// Batches and instances are copied, so the caller may reuse its arrays at once, but each mesh must
// live until endFrame() has replayed the log. A batch's firstInstance stays relative to this
// call's instances; replay() adds the offset of the call.
void GlRenderDevice::drawMeshes(const MeshBatch* batches, size_t batchCount, const InstanceData* instances, size_t instanceCount) {
  if (!_noting) return drawMeshesNow(batches, batchCount, instances, instanceCount);
  if (!batchCount || !instanceCount) return;
  _log.commands.push_back({FrameCommand::Meshes, static_cast<uint32_t>(_log.batches.size()), static_cast<uint32_t>(batchCount),
                           static_cast<uint32_t>(_log.instances.size()), static_cast<uint32_t>(instanceCount)});
  _log.batches.insert(_log.batches.end(), batches, batches + batchCount);
  // Read now because the next frame compares the serials without touching the meshes, which may be
  // gone by then.
  for (size_t i = 0; i < batchCount; ++i) _log.serials.push_back(batches[i].mesh->serial());
  _log.instances.insert(_log.instances.end(), instances, instances + instanceCount);
}

// Copies its input as drawMeshes() does. In the command firstData counts vertices while dataCount
// counts quads, four vertices each.
void GlRenderDevice::drawBillboards(const BillboardBatch* batches, size_t batchCount, const BillboardVertex* vertices, size_t quadCount) {
  if (!_noting) return drawBillboardsNow(batches, batchCount, vertices, quadCount);
  if (!batchCount || !quadCount) return;
  _log.commands.push_back({FrameCommand::Billboards, static_cast<uint32_t>(_log.billboards.size()), static_cast<uint32_t>(batchCount),
                           static_cast<uint32_t>(_log.quads.size()), static_cast<uint32_t>(quadCount)});
  _log.billboards.insert(_log.billboards.end(), batches, batches + batchCount);
  _log.quads.insert(_log.quads.end(), vertices, vertices + quadCount * 4);
}

// Opens a view: stores it for the uniforms of the draws that follow, sets its rectangle and clears
// what it asks for.
void GlRenderDevice::beginViewNow(const ViewSetup& view) {
  _view = view;
  bindTarget();
  glViewport(view.x, view.y, view.width, view.height);
  glScissor(view.x, view.y, view.width, view.height);
  // The viewport does not limit glClear(); the scissor box does, so clearing one view leaves the
  // others alone.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (view.clear == CameraClear::Color) {
    glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view.clear == CameraClear::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Comes after the clear, which would otherwise wipe out the depth written here.
  if (view.openCircle.z > 0.f) coverOutside(view);
}

void GlRenderDevice::coverOutside(const ViewSetup& view) {
  // The nearest depth outside the circle, no colour: every later draw of the view fails the
  // depth test there before it is shaded.
  glUseProgram(_cover);
  // Moves the circle from window pixels to pixels of the view: x = 960 in a view starting at 480
  // becomes 480.
  glUniform3f(_coverCircle, view.openCircle.x - static_cast<float>(view.x), view.openCircle.y - static_cast<float>(view.y),
              view.openCircle.z);
  glUniform2f(_coverViewSize, static_cast<float>(view.width), static_cast<float>(view.height));
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  // GL writes depth only while the test is enabled, so it is on and lets everything pass.
  glDepthFunc(GL_ALWAYS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(_emptyVao);
  // The strip's 130 vertices make 128 triangles, placed by the vertex shader, as no attributes are
  // bound.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 130);
  glBindVertexArray(0);
  // Without this the following draws and colour clears would leave no colour.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

void GlRenderDevice::useLitProgram(bool pointLights) {
  const FrameLighting& L = _lighting;
  // Meshes out of every point light's reach are drawn by the program without the loop over
  // them (which has no such uniforms: the calls for them below go to location -1, ignored).
  glUseProgram(pointLights ? _lit : _litNoPoints);
  // Uniform values belong to a program, so every switch sends the full set again, including the
  // current view and lighting.
  const LitUniforms& u = pointLights ? _litU : _litNoPointsU;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(_view.viewProjection));
  glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, glm::value_ptr(L.shadowViewProjection));
  glUniform1f(u.shadowNormalOffset, L.shadowNormalOffset);
  glUniform3fv(u.cameraPos, 1, glm::value_ptr(_view.cameraPosition));
  glUniform3fv(u.ambient, 1, glm::value_ptr(L.ambient));
  // The shader sums all four directional slots: the ones past the count are black.
  Vec3 dirDirection[kMaxDirectionalLights], dirColor[kMaxDirectionalLights];
  for (int i = 0; i < kMaxDirectionalLights; ++i) {
    const bool used = i < L.directionalCount;
    dirDirection[i] = used ? L.directionalDirection[i] : -kUp;
    dirColor[i] = used ? L.directionalColor[i] : Vec3(0.f);
  }
  glUniform3fv(u.dirDirection, kMaxDirectionalLights, glm::value_ptr(dirDirection[0]));
  glUniform3fv(u.dirColor, kMaxDirectionalLights, glm::value_ptr(dirColor[0]));
  glUniform1i(u.pointCount, L.pointCount);
  glUniform4fv(u.pointPosRange, kMaxPointLights, glm::value_ptr(L.pointPositionRange[0]));
  glUniform3fv(u.pointColor, kMaxPointLights, glm::value_ptr(L.pointColor[0]));
  glUniform3f(u.fog, L.fogStart, L.fogEnd, L.fog ? 1.f : 0.f);
  glUniform3fv(u.fogColor, 1, glm::value_ptr(L.fogColor));
  // Without a map drawn or kept for this frame, -1 is sent in place of the light's index.
  const bool shadow = L.shadowLight >= 0 && _shadowReady;
  glUniform1i(u.shadowLight, shadow ? L.shadowLight : -1);
  glUniform1f(u.shadowStrength, L.shadowStrength);
  glUniform1i(u.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  // A sampler2DShadow must always have a depth texture bound; the map exists after the first shadow frame.
  if (!_shadowTex) ensureShadowMap(256);
  // Bound on unit 1, which the sampler was given above, and only after ensureShadowMap(), which
  // leaves the active unit without a texture.
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  // Billboards and the present pass bind their textures on unit 0.
  glActiveTexture(GL_TEXTURE0);
}

// Draws the batches in the order given, changing GL state only where a batch's flags differ from
// the last. Blended batches belong after the opaque ones they should show through to, as no
// sorting is done here.
void GlRenderDevice::drawMeshesNow(const MeshBatch* batches, size_t batchCount, const InstanceData* instances, size_t instanceCount) {
  if (!batchCount || !instanceCount) return;
  bindTarget();
  bool pointLit = false;
  useLitProgram(pointLit);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  bindInstances(instances, instanceCount);
  bool blended = false, mirrored = false;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Engine meshes are wound so cross(b - a, c - a) points out; with Z flipped that is clockwise in GL.
  glFrontFace(GL_CW);
  for (size_t i = 0; i < batchCount; ++i) {
    const MeshBatch& b = batches[i];
    if (b.blended != blended) {
      blended = b.blended;
      if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against the depth but do not write it, so they do not
        // hide what is drawn behind them later.
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    // A mirroring transform reverses the winding on the screen, so the front side is swapped;
    // otherwise culling would remove the faces turned to the camera.
    if (b.mirrored != mirrored) {
      mirrored = b.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    // The program with the point light loop is used only if the batch is in reach and the frame
    // has point lights at all. The two values differ here, so flipping pointLit gives the wanted
    // one.
    if ((b.pointLit && _lighting.pointCount > 0) != pointLit) {
      pointLit = !pointLit;
      useLitProgram(pointLit);
    }
    drawBatch(b);
  }
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Uploads all the quads of the call at once, then draws each batch as a range of them with its own
// texture and blending.
void GlRenderDevice::drawBillboardsNow(const BillboardBatch* batches, size_t batchCount, const BillboardVertex* vertices, size_t quadCount) {
  if (!batchCount || !quadCount) return;
  bindTarget();
  glBindVertexArray(_quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount * 4 * sizeof(BillboardVertex)), vertices, GL_STREAM_DRAW);
  // The indices depend only on the number of quads, so they are rebuilt only to grow, by doubling:
  // 3000 quads need 18000 indices, and 6144 grows to 24576, enough for 4096 quads. Quad 2 owns
  // vertices 8 to 11 and gets 8, 9, 10, 8, 10, 11.
  if (quadCount * 6 > _quadIndexCapacity) {
    size_t cap = std::max<size_t>(_quadIndexCapacity, 6 * 1024);
    while (cap < quadCount * 6) cap *= 2;
    _scratchIndices.resize(cap);
    for (size_t q = 0; q < cap / 6; ++q) {
      const uint32_t v = static_cast<uint32_t>(q * 4);
      uint32_t* ix = &_scratchIndices[q * 6];
      ix[0] = v;
      ix[1] = v + 1;
      ix[2] = v + 2;
      ix[3] = v;
      ix[4] = v + 2;
      ix[5] = v + 3;
    }
    // The vertex array bound above carries _quadIbo, so the upload lands in that buffer.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cap * sizeof(uint32_t)), _scratchIndices.data(), GL_STATIC_DRAW);
    _quadIndexCapacity = cap;
  }
  glUseProgram(_billboard);
  glUniformMatrix4fv(_bbU.viewProj, 1, GL_FALSE, glm::value_ptr(_view.viewProjection));
  glUniform3fv(_bbU.cameraPos, 1, glm::value_ptr(_view.cameraPosition));
  glUniform3f(_bbU.fog, _lighting.fogStart, _lighting.fogEnd, _lighting.fog ? 1.f : 0.f);
  glUniform3fv(_bbU.fogColor, 1, glm::value_ptr(_lighting.fogColor));
  glUniform1i(_bbU.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Quads are hidden by nearer meshes but write no depth, so overlapping ones blend instead of
  // cutting each other off.
  glDepthMask(GL_FALSE);
  // Trails and flat sprites can be seen from either side.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (size_t i = 0; i < batchCount; ++i) {
    const BillboardBatch& b = batches[i];
    // Additive adds the colour times its alpha to what is there; the other mode also fades the
    // background by the alpha.
    if (b.blend == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(_bbU.additive, b.blend == BlendMode::Additive ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // The offset is in bytes, six 4-byte indices per quad: firstQuad 5 starts at byte 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  // Depth writing goes back on, as a later depth clear would otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Finishes the frame: settles a noted one by showing or redrawing the world, resolves a
// multisampled one into the window, and leaves a plain GL state.
void GlRenderDevice::endFrame() {
  if (_noting) {
    // Completes the log with what the commands do not carry but the picture depends on, so that
    // sameAs() can compare it.
    _log.lighting = _lighting;
    _log.width = _width;
    _log.height = _height;
    _log.shadowReady = _shadowReady;
    const bool same = _keptValid && !_shadowRedrawn && _log.sameAs(_kept);
    // An equal log is not enough: the picture must hold that very frame, which it does not after
    // direct drawing or a resize.
    if (same && _pictureCurrent && _worldW == _width && _worldH == _height) {
      ++_keptFrames;
      _changedFrames = 0;
      presentWorld();
    } else {
      // A world that changes frame after frame (a battle) is drawn straight to the window,
      // without the copy; once one frame asks for the last one's world again it goes back
      // into the picture, so the frames after it can be shown again.
      _changedFrames = same ? 0 : _changedFrames + 1;
      // Changed frames up to the limit still go through the picture, and the next one in a row
      // goes direct. The picture is then not even prepared, as || stops at the first true; if
      // preparing it fails, the frame goes direct too.
      const bool direct = _changedFrames > kChangedFramesBeforeDirect || !ensureWorldTarget(_width, _height);
      // Steers bindTarget(), and with it the clear and all replayed passes, to the picture or to
      // the window.
      _drawingWorld = !direct;
      clearTarget();
      replay(_log);
      _drawingWorld = false;
      // The log just drawn becomes the one to compare with, and the old one's memory serves the
      // next frame, which clears it first.
      std::swap(_log, _kept);
      _keptValid = true;
      // After direct drawing the picture still shows an older world, so it must not be presented.
      _pictureCurrent = !direct;
      ++_drawnFrames;
      if (!direct) presentWorld();
    }
  }
  // Blits obey the scissor box, so the last view's box must go before the resolve.
  glDisable(GL_SCISSOR_TEST);
  if (_useMsaa) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples needs equal source and target rectangles on some GL versions, so the frame
    // is copied at its own size.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (glGetError() != GL_NO_ERROR) {
      // Some ES drivers refuse a resolve into a window of another format: draw directly instead.
      Log::warn("Render", "cannot resolve the multisampled frame; drawing without multisampling");
      RenderSettings::get().msaa = 0;
    }
  }
  // Leave a plain state for whatever draws next (the UI).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _width, _height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
