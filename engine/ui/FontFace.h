// FontFace: one face of a font file (FreeType), with glyph metrics and rendering at a pixel
// size. Used by Fonts; the rest of the UI goes through Fonts.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct GlyphMetrics {
  bool found = false;   // the face has this character
  float advance = 0.f;  // pixels to the next pen position
  int left = 0;         // bitmap offset from the pen, pixels right
  int top = 0;          // bitmap top above the baseline, pixels
  int width = 0;        // bitmap size, pixels
  int height = 0;
};

struct LineMetrics {
  float ascender = 0.f;   // pixels above the baseline
  float descender = 0.f;  // pixels below the baseline (negative)
  float height = 0.f;     // baseline-to-baseline distance
};

class FontFace {
 public:
  FontFace() = default;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  // Opens face `index` of a font file; false when it cannot.
  bool open(const std::string& path, int index);
  bool isOpen() const { return _face != nullptr; }
  const std::string& path() const { return _path; }

  bool hasGlyph(char32_t c) const;
  GlyphMetrics metrics(char32_t c, int pixelSize);
  LineMetrics lineMetrics(int pixelSize);
  // Renders a glyph as 8-bit coverage into `out` (width x height bytes, rows top-down);
  // returns its metrics.
  GlyphMetrics render(char32_t c, int pixelSize, std::basic_string<uint8_t>& out);

 private:
  void setSize(int pixelSize);
  void* _face = nullptr;  // FT_Face
  int _size = 0;
  std::string _path;
};

}  // namespace engine
