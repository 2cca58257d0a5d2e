/*
 * Turns the sorted draw items into textured, tinted quads. Each draw first gathers vertices and
 * batches on the CPU, then uploads them and issues one indexed call per batch, fetching or
 * refreshing the batch's texture just before it. Buffers and textures persist between frames and
 * grow or are replaced on demand, with their recorded sizes deciding when. A successful init must
 * come before draw; without a program, draw returns early.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/app/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// One body for both dialects; only the version line and precision differ.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

uint8_t mulByte(uint8_t a, float f) {
  const float v = static_cast<float>(a) * f;
  return static_cast<uint8_t>(v <= 0.f ? 0.f : v >= 255.f ? 255.f : v + 0.5f);
}

}  // namespace

// The strings are static so that the returned pointer stays valid after the call.
const char* UiRenderer::vertexSource(bool es) {
  static const std::string desktop = std::string("#version 330 core\n") + kVertexBody;
  static const std::string mobile = std::string("#version 300 es\nprecision highp float;\n") + kVertexBody;
  return es ? mobile.c_str() : desktop.c_str();
}

const char* UiRenderer::fragmentSource(bool es) {
  static const std::string desktop = std::string("#version 330 core\n") + kFragmentBody;
  static const std::string mobile = std::string("#version 300 es\nprecision mediump float;\n") + kFragmentBody;
  return es ? mobile.c_str() : desktop.c_str();
}

unsigned UiRenderer::compileProgram(bool es) {
  std::string log;
  const unsigned p = buildGlProgram("UI", vertexSource(es), fragmentSource(es), &log);
  if (!p) Log::error("UI", "UI shaders do not build: ", log);
  return p;
}

bool UiRenderer::init() {
  // The phone dialect on an OpenGL ES context, the desktop one otherwise.
  _program = compileProgram(!epoxy_is_desktop_gl());
  if (!_program) return false;
  _screenLoc = glGetUniformLocation(_program, "uScreen");
  _texLoc = glGetUniformLocation(_program, "uTexture");
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glEnableVertexAttribArray(0);
  // The offsets follow GpuVertex: position at byte 0, uv at 8, colour at 16, with a stride of 20.
  // Changing that struct means changing these three calls. Colour bytes are normalised, so 255
  // reaches the shader as 1.0.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
  // The vertex array records this binding, so it must be made while _vao is bound; draw then gets
  // the index buffer by binding _vao alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  glBindVertexArray(0);
  // One white texel stands in for a missing or empty bitmap: the shader's multiplication then
  // leaves the vertex colour unchanged.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

unsigned UiRenderer::textureFor(const Bitmap* bitmap) {
  if (!bitmap || bitmap->empty()) return _white;
  // A first request creates an entry with no id and zero size, which leads to the full upload
  // below. The frame is stamped before the early return so that unchanged textures also count as
  // used.
  Texture& t = _textures[bitmap];
  t.lastUsed = _frame;
  if (t.id && t.version == bitmap->version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Rows are tightly packed. With the default alignment of 4, a one-channel bitmap 5 pixels wide
  // would be read as if its rows took 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A coverage bitmap is a one-channel texture read as white with it for alpha, so the
  // shader samples it as it does a colour one.
  const GLenum format = bitmap->isCoverage() ? GL_RED : GL_RGBA;
  // A new size or format needs new storage, and the channel mapping is set along with it because
  // it depends on coverage.
  if (t.width != bitmap->width() || t.height != bitmap->height() || t.coverage != bitmap->isCoverage()) {
    glTexImage2D(GL_TEXTURE_2D, 0, bitmap->isCoverage() ? GL_R8 : GL_RGBA8, bitmap->width(), bitmap->height(), 0, format, GL_UNSIGNED_BYTE,
                 bitmap->data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLint swizzle[4] = {bitmap->isCoverage() ? GL_ONE : GL_RED, bitmap->isCoverage() ? GL_ONE : GL_GREEN,
                              bitmap->isCoverage() ? GL_ONE : GL_BLUE, bitmap->isCoverage() ? GL_RED : GL_ALPHA};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    t.width = bitmap->width();
    t.height = bitmap->height();
    t.coverage = bitmap->isCoverage();
  } else {
    // Only the rows written since this texture's copy (a glyph drawn into the atlas).
    const Bitmap::Rows rows = bitmap->changedSince(t.version);
    if (rows.y1 > rows.y0)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.y0, t.width, rows.y1 - rows.y0, format, GL_UNSIGNED_BYTE, bitmap->row(rows.y0));
  }
  // Recorded only after the upload, since changedSince needs the version the texture held before.
  t.version = bitmap->version();
  bitmap->settle();
  return t.id;
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items, Vec2 screen) {
  ++_frame;
  if (!_program || screen.x <= 0.f || screen.y <= 0.f) return;
  _vertices.clear();
  _batches.clear();
  for (const UiDrawItem& item : items) {
    Graphic* g = item.graphic;
    const Vec4 tint = g->tint();
    // Invisible items are dropped before their mesh is requested, so they cost no rebuild and do
    // not split a batch.
    const float alpha = item.groupAlpha * tint.w;
    if (alpha <= 0.f) continue;
    const std::vector<UiVertex>& mesh = g->mesh(item.scale, item.rect);
    if (mesh.size() < 4) continue;
    const Bitmap* tex = g->texture();
    const int first = static_cast<int>(_vertices.size() / 4);
    for (const UiVertex& v : mesh) {
      // The order matters: feedback is a transform in screen space, so it applies to points
      // already placed on the screen.
      const Vec2 p = item.feedback.apply(item.toScreen.apply(v.position));
      _vertices.push_back({p.x, p.y, v.uv.x, v.uv.y, mulByte(v.color.r, tint.x), mulByte(v.color.g, tint.y), mulByte(v.color.b, tint.z),
                           mulByte(v.color.a, alpha)});
    }
    // Meshes must hold whole quads, because the shared index pattern steps through the vertices
    // four at a time.
    const int quads = static_cast<int>(mesh.size() / 4);
    // Only the last batch may be extended; joining an earlier one would break the back-to-front
    // order. Textures A, A, B, A give three batches, not two.
    if (!_batches.empty() && _batches.back().texture == tex)
      _batches.back().quads += quads;
    else
      _batches.push_back({tex, first, quads});
  }
  if (_batches.empty()) return;
  const int totalQuads = static_cast<int>(_vertices.size() / 4);

  // No state is read back from the driver (each query stalls a software renderer): the UI
  // sets all it needs and leaves the plain state the 3D renderer leaves after its frame.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that it is not multiplied by itself: drawing alpha 0.5 over
  // an opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(_program);
  // The vertex shader divides by this to reach clip space: at a width of 1280, x = 0 maps to -1,
  // 640 to 0 and 1280 to 1.
  glUniform2f(_screenLoc, screen.x, screen.y);
  glUniform1i(_texLoc, 0);
  glBindVertexArray(_vao);
  // Unlike the index buffer, this binding is not part of the vertex array, and the uploads below
  // need it.
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const size_t bytes = _vertices.size() * sizeof(GpuVertex);
  // Storage is reallocated at twice the need, so a slowly growing UI does not reallocate every
  // frame.
  if (bytes > _vboBytes) {
    _vboBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
  // The indices depend only on the quad's number, so they are rebuilt only when more quads are
  // needed than ever before in this buffer.
  if (totalQuads > _iboQuads) {
    _iboQuads = totalQuads * 2;
    _indices.resize(static_cast<size_t>(_iboQuads) * 6);
    for (int q = 0; q < _iboQuads; ++q) {
      const uint32_t b = static_cast<uint32_t>(q) * 4;
      uint32_t* i = &_indices[static_cast<size_t>(q) * 6];
      // Two triangles sharing the diagonal from the first to the third vertex: quad 1 gives 4, 5,
      // 6 and 4, 6, 7.
      i[0] = b;
      i[1] = b + 1;
      i[2] = b + 2;
      i[3] = b;
      i[4] = b + 2;
      i[5] = b + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)), _indices.data(), GL_STATIC_DRAW);
  }
  for (const Batch& b : _batches) {
    glBindTexture(GL_TEXTURE_2D, textureFor(b.texture));
    // The last argument is a byte offset into the bound index buffer: a batch starting at quad 3
    // begins at 3 * 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
  }

  // Drop textures of bitmaps not drawn for a while (atlases replaced).
  if (_frame % 300 == 0) {
    for (auto it = _textures.begin(); it != _textures.end();) {
      // A texture last used in frame 10 survives the sweep at 600 (590 frames idle) and goes at
      // 900. The bitmap keys are not dereferenced here, so their bitmaps may already be gone.
      if (_frame - it->second.lastUsed > 600) {
        glDeleteTextures(1, &it->second.id);
        it = _textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  glBindVertexArray(0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Puts the alpha factors back in line with the colour ones, undoing the separate setting above.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void UiRenderer::shutdown() {
  for (auto& [bm, t] : _textures)
    if (t.id) glDeleteTextures(1, &t.id);
  _textures.clear();
  if (_white) glDeleteTextures(1, &_white);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_program) glDeleteProgram(_program);
  // Zeroes the names just deleted, so a second shutdown finds nothing to delete.
  abandon();
}

void UiRenderer::abandon() {
  _textures.clear();
  _white = _vbo = _ibo = _vao = _program = 0;
  // The recorded sizes must go with the buffers: otherwise, after another init, draw would take
  // the new, empty buffers for large enough and skip allocating them.
  _vboBytes = 0;
  _iboQuads = 0;
}

}  // namespace engine
