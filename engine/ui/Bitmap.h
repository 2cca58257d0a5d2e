// Bitmap: an RGBA image with 8 bits per channel, straight (not premultiplied) alpha, row 0
// at the top. The game draws its UI sprites into bitmaps at start-up (Painter), packs them
// into atlases (SpriteAtlas). A coverage bitmap keeps one byte a pixel, the alpha of a white
// image: the glyph atlas of the text system is one (a quarter of the memory of RGBA). The UI
// renderer uploads a bitmap again whenever its version changes, only the rows written since
// its last upload when it can.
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
  // A white image of one byte a pixel (its alpha), all transparent.
  static Bitmap coverage(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  bool empty() const { return _width <= 0 || _height <= 0; }
  // Bytes a pixel: 4 (RGBA), or 1 for a coverage bitmap (alpha only, the colour white).
  int channels() const { return _channels; }
  bool isCoverage() const { return _channels == 1; }
  uint8_t* data() { return _pixels.data(); }
  const uint8_t* data() const { return _pixels.data(); }
  uint8_t* row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width * _channels; }
  const uint8_t* row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width * _channels; }

  // Colour at a pixel as 0..1 floats (transparent black outside the image; a coverage
  // bitmap's pixels are white with its alpha).
  Vec4 pixel(int x, int y) const;
  void setPixel(int x, int y, const Vec4& rgba);
  void fill(const Vec4& rgba);
  // Copies `src` with its top-left corner at (x, y), clipped to this image.
  void blit(const Bitmap& src, int x, int y);

  // Changes with every write (unique across bitmaps); call touch() after writing pixels
  // through data() or row(), or touchRows() naming the rows written.
  uint64_t version() const { return _version; }
  void touch();
  void touchRows(int y0, int y1);

  // The rows [y0, y1) written since a copy of the image was taken at `version`: none when
  // it is the current version, the rows written since the last settle() when it is the
  // version settled then, the whole image otherwise. A copy (a texture) that caught up calls
  // settle(), so the next change is told in rows again.
  struct Rows {
    int y0 = 0, y1 = 0;
  };
  Rows changedSince(uint64_t version) const;
  void settle() const;

  // Writes a PNG (debugging and test artefacts); false on failure.
  bool savePng(const std::string& path) const;

 private:
  int _width = 0;
  int _height = 0;
  int _channels = 4;
  std::vector<uint8_t> _pixels;
  uint64_t _version = 0;
  // The rows written since the version settled last (bookkeeping of the copies, not pixels).
  mutable uint64_t _settled = 0;
  mutable int _changedY0 = 0, _changedY1 = 0;
};

}  // namespace engine
