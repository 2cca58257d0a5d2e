// Bitmap: an RGBA image with 8 bits per channel, straight (not premultiplied) alpha, row 0
// at the top. The game draws its UI sprites into bitmaps at start-up (Painter), packs them
// into atlases (SpriteAtlas), and the glyph atlas of the text system is one too. The UI
// renderer uploads a bitmap again whenever its version changes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/Math.h"

namespace engine {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, const Vec4& fill = Vec4(0.f));

  int width() const { return _width; }
  int height() const { return _height; }
  bool empty() const { return _width <= 0 || _height <= 0; }
  uint8_t* data() { return _pixels.data(); }
  const uint8_t* data() const { return _pixels.data(); }
  uint8_t* row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width * 4; }
  const uint8_t* row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width * 4; }

  // Colour at a pixel as 0..1 floats (transparent black outside the image).
  Vec4 pixel(int x, int y) const;
  void setPixel(int x, int y, const Vec4& rgba);
  void fill(const Vec4& rgba);
  // Copies `src` with its top-left corner at (x, y), clipped to this image.
  void blit(const Bitmap& src, int x, int y);

  // Changes with every write (unique across bitmaps); call touch() after writing pixels
  // through data() or row().
  uint64_t version() const { return _version; }
  void touch();

  // Writes a PNG (debugging and test artefacts); false on failure.
  bool savePng(const std::string& path) const;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
  uint64_t _version = 0;
};

}  // namespace engine
