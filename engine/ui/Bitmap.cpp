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
// Writes one pixel: its coverage alone (one byte) or its four channels.
void store(uint8_t* p, int channels, const Vec4& c) {
  if (channels == 1) {
    p[0] = toByte(c.w);
    return;
  }
  p[0] = toByte(c.x);
  p[1] = toByte(c.y);
  p[2] = toByte(c.z);
  p[3] = toByte(c.w);
}
}  // namespace

Bitmap::Bitmap(int width, int height, const Vec4& fillColor)
    : _width(std::max(0, width)), _height(std::max(0, height)), _pixels(static_cast<size_t>(_width) * _height * 4) {
  fill(fillColor);
}

Bitmap Bitmap::coverage(int width, int height) {
  Bitmap b;
  b._width = std::max(0, width);
  b._height = std::max(0, height);
  b._channels = 1;
  b._pixels.assign(static_cast<size_t>(b._width) * b._height, 0);
  b.touch();
  return b;
}

Vec4 Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Vec4(0.f);
  if (isCoverage()) return Vec4(1.f, 1.f, 1.f, row(y)[x] / 255.f);
  const uint8_t* p = row(y) + x * 4;
  return Vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

void Bitmap::setPixel(int x, int y, const Vec4& c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  store(row(y) + x * _channels, _channels, c);
  touchRows(y, y + 1);
}

void Bitmap::fill(const Vec4& c) {
  const uint8_t v[4] = {toByte(c.x), toByte(c.y), toByte(c.z), toByte(c.w)};
  if (isCoverage()) {
    std::fill(_pixels.begin(), _pixels.end(), v[3]);
  } else if (!empty()) {
    // The first row pixel by pixel, the others copied from it (a glyph atlas is megabytes).
    uint8_t* first = row(0);
    for (int x = 0; x < _width; ++x) std::memcpy(first + x * 4, v, 4);
    for (int y = 1; y < _height; ++y) std::memcpy(row(y), first, static_cast<size_t>(_width) * 4);
  }
  touch();
}

void Bitmap::blit(const Bitmap& src, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(_width, x + src.width()), y1 = std::min(_height, y + src.height());
  if (x0 >= x1 || y0 >= y1) return;
  if (src.channels() == _channels) {
    for (int yy = y0; yy < y1; ++yy)
      std::memcpy(row(yy) + x0 * _channels, src.row(yy - y) + (x0 - x) * _channels, static_cast<size_t>(x1 - x0) * _channels);
  } else {
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) store(row(yy) + xx * _channels, _channels, src.pixel(xx - x, yy - y));
  }
  touchRows(y0, y1);
}

void Bitmap::touch() { touchRows(0, _height); }

void Bitmap::touchRows(int y0, int y1) {
  y0 = std::max(0, y0);
  y1 = std::min(_height, y1);
  if (_changedY0 >= _changedY1) {
    _changedY0 = y0;
    _changedY1 = y1;
  } else if (y0 < y1) {
    _changedY0 = std::min(_changedY0, y0);
    _changedY1 = std::max(_changedY1, y1);
  }
  _version = nextVersion();
}

Bitmap::Rows Bitmap::changedSince(uint64_t version) const {
  if (version == _version) return {};
  if (version != 0 && version == _settled) return {_changedY0, _changedY1};
  return {0, _height};
}

void Bitmap::settle() const {
  _settled = _version;
  _changedY0 = _changedY1 = 0;
}

bool Bitmap::savePng(const std::string& path) const {
  if (empty()) return false;
  stbi_flip_vertically_on_write(0);
  if (isCoverage()) {
    // Written as it draws: white with the coverage in alpha.
    std::vector<uint8_t> rgba(_pixels.size() * 4, 255);
    for (size_t i = 0; i < _pixels.size(); ++i) rgba[i * 4 + 3] = _pixels[i];
    return stbi_write_png(path.c_str(), _width, _height, 4, rgba.data(), _width * 4) != 0;
  }
  return stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) != 0;
}

}  // namespace engine
