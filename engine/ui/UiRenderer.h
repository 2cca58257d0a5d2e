// UiRenderer: draws the UI's draw list with OpenGL 3.3 core (the shaders also compile as
// GLSL ES 3.00). All quads of a frame go into one vertex buffer, positions already in
// screen pixels; runs of items with the same texture become one draw call. Bitmaps
// (sprite atlas pages, the glyph atlas) are uploaded as textures when their version
// changes, only the rows written since the last upload when the size stays. Depth testing is off and blending on while it draws. It reads no GL state back:
// it draws into the default framebuffer and leaves it bound with no program, no vertex
// array, blending and depth testing off and depth writes on (what the 3D renderer's frame
// ends with too).
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/app/Math.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Bitmap;

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Compiles the shaders and makes the buffers; needs a current GL context.
  bool init();
  void draw(const std::vector<UiDrawItem>& items, Vec2 screen);
  // Deletes the GL objects (context still current).
  void shutdown();
  // Forgets the GL objects without GL calls (their context is gone).
  void abandon();

  // The shader sources for desktop GL 3.3 core or GLSL ES 3.00.
  static const char* vertexSource(bool es);
  static const char* fragmentSource(bool es);
  // Compiles and links a program from the sources; 0 (error logged) when it fails.
  static unsigned compileProgram(bool es);

 private:
  struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  struct Batch {
    const Bitmap* texture;
    int firstQuad;
    int quads;
  };
  struct Texture {
    unsigned id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool coverage = false;
    int64_t lastUsed = 0;
  };
  unsigned textureFor(const Bitmap* bitmap);

  unsigned _program = 0;
  unsigned _vao = 0, _vbo = 0, _ibo = 0;
  int _screenLoc = -1, _texLoc = -1;
  unsigned _white = 0;
  size_t _vboBytes = 0;
  int _iboQuads = 0;
  int64_t _frame = 0;
  std::vector<GpuVertex> _vertices;
  std::vector<Batch> _batches;
  std::vector<uint32_t> _indices;
  std::unordered_map<const Bitmap*, Texture> _textures;
};

}  // namespace engine
