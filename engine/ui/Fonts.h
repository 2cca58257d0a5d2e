// Fonts: the UI's typefaces and the glyph atlas. Text uses DejaVu Sans (regular and bold)
// and falls back to Noto Sans CJK (Simplified Chinese face) for characters DejaVu lacks.
// Glyphs are measured on demand and drawn into one coverage bitmap (a byte a pixel, drawn
// as white with it for alpha) the first time a mesh needs them, at the pixel size they
// show at on screen. When the atlas is full it grows (up to 4096 x 4096) keeping its glyphs, or at that size starts over
// without them; either way its generation changes and texts rebuild their meshes.
#pragma once
#include <cstdint>
#include <string>

#include "engine/app/Math.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/FontFace.h"

namespace engine {

enum class FontStyle : int { Regular = 0, Bold = 1 };

struct GlyphKey {
  uint8_t face = 0;  // 0 regular, 1 bold, 2 fallback
  uint16_t pixelSize = 0;
  char32_t codepoint = 0;
};

// A glyph drawn into the atlas.
struct AtlasGlyph {
  int left = 0, top = 0, width = 0, height = 0;  // pixels, as GlyphMetrics
  int x = 0, y = 0;                              // its top-left corner in the atlas, pixels
  Vec4 uv{0.f};                                  // u0, v0 (top-left), u1, v1
};

class Fonts {
 public:
  // Font files (the defaults are the Debian packages' paths). Call before the first text.
  static void setPaths(std::string regular, std::string bold, std::string fallback, int fallbackIndex);

  // Which face draws `c` in a style (the fallback when the styled face lacks it), and its
  // advance in pixels at a size.
  static GlyphKey resolve(FontStyle style, char32_t c, int pixelSize);
  static float advance(const GlyphKey& key);
  // Line metrics of the style's face at a size.
  static LineMetrics lineMetrics(FontStyle style, int pixelSize);
  // The glyph's place in the atlas, drawing it there first if needed.
  static const AtlasGlyph& atlasGlyph(const GlyphKey& key);
  // Measures the printable ASCII characters of a style at a pixel size and draws them into
  // the atlas, once (until the atlas starts over): a label of that font shows any of them
  // later without drawing into the atlas. Preparation under a cover (start-up, stage loads).
  static void warmPrintable(FontStyle style, int pixelSize);

  static const Bitmap& atlas();
  static uint64_t generation();
  // Whether the faces could be opened (logged once when not).
  static bool available();
  // Drops the atlas and every cached glyph (tests).
  static void resetAtlas();
};

}  // namespace engine
