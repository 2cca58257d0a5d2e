#include "engine/ui/Bitmap.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Versions are unique across all bitmaps, so a renderer that caches textures by bitmap
// address and version never mistakes a new bitmap at a reused address for an old one.
uint64_t g_versionCounter = 0;
uint64_t nextVersion() { return ++g_versionCounter; }
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Bitmap::Bitmap(int width, int height, const Vec4& fillColor)
    : _width(std::max(0, width)), _height(std::max(0, height)), _pixels(static_cast<size_t>(_width) * _height * 4) {
  fill(fillColor);
  _version = nextVersion();
}

Vec4 Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Vec4(0.f);
  const uint8_t* p = row(y) + x * 4;
  return Vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

void Bitmap::setPixel(int x, int y, const Vec4& c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = row(y) + x * 4;
  p[0] = toByte(c.x);
  p[1] = toByte(c.y);
  p[2] = toByte(c.z);
  p[3] = toByte(c.w);
  _version = nextVersion();
}

void Bitmap::fill(const Vec4& c) {
  const uint8_t v[4] = {toByte(c.x), toByte(c.y), toByte(c.z), toByte(c.w)};
  if (!empty()) {
    // The first row pixel by pixel, the others copied from it (a glyph atlas is megabytes).
    uint8_t* first = row(0);
    for (int x = 0; x < _width; ++x) std::memcpy(first + x * 4, v, 4);
    for (int y = 1; y < _height; ++y) std::memcpy(row(y), first, static_cast<size_t>(_width) * 4);
  }
  _version = nextVersion();
}

void Bitmap::blit(const Bitmap& src, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(_width, x + src.width()), y1 = std::min(_height, y + src.height());
  if (x0 >= x1) return;
  for (int yy = y0; yy < y1; ++yy) std::memcpy(row(yy) + x0 * 4, src.row(yy - y) + (x0 - x) * 4, static_cast<size_t>(x1 - x0) * 4);
  _version = nextVersion();
}

void Bitmap::touch() { _version = nextVersion(); }

bool Bitmap::savePng(const std::string& path) const {
  if (empty()) return false;
  stbi_flip_vertically_on_write(0);
  return stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) != 0;
}

}  // namespace engine
