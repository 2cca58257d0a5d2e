/*
 * Opens one FreeType face, then measures or draws single glyphs at a pixel size. Measuring and
 * drawing return default results while no face is open; otherwise they pass through setSize, which
 * remembers the last size set. FreeType gives these lengths in 1/64 pixel, so 640 becomes an
 * advance of 10.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace engine {
namespace {
FT_Library library() {
  // Started on first use and shared by every face; if the start fails it stays null and open()
  // returns false.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}
FT_Face ft(void* f) { return static_cast<FT_Face>(f); }
}  // namespace

FontFace::~FontFace() {
  if (_face) FT_Done_Face(ft(_face));
}

bool FontFace::open(const std::string& path, int index) {
  if (!library()) return false;
  FT_Face face = nullptr;
  // Opened before the old face is released, so a failure leaves the current face, size and path in
  // place.
  if (FT_New_Face(library(), path.c_str(), index, &face) != 0) return false;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (_face) FT_Done_Face(ft(_face));
  _face = face;
  // Without this, setSize would skip the new face when asked for the old one's size.
  _size = 0;
  _path = path;
  return true;
}

void FontFace::setSize(int px) {
  if (px == _size) return;
  FT_Set_Pixel_Sizes(ft(_face), 0, static_cast<FT_UInt>(px));
  _size = px;
}

bool FontFace::hasGlyph(char32_t c) const { return _face && FT_Get_Char_Index(ft(_face), c) != 0; }

GlyphMetrics FontFace::metrics(char32_t c, int px) {
  GlyphMetrics m;
  if (!_face) return m;
  setSize(px);
  const FT_UInt gi = FT_Get_Char_Index(ft(_face), c);
  // Index 0 is the font's missing-glyph shape: found is false, yet it is still loaded and
  // measured.
  m.found = gi != 0;
  if (FT_Load_Glyph(ft(_face), gi, FT_LOAD_DEFAULT) != 0) return m;
  const FT_GlyphSlot g = ft(_face)->glyph;
  m.advance = static_cast<float>(g->advance.x) / 64.f;
  m.left = static_cast<int>(g->metrics.horiBearingX >> 6);
  // Rounds up, (65 + 63) >> 6 = 2, where left rounds down.
  m.top = static_cast<int>((g->metrics.horiBearingY + 63) >> 6);
  m.width = static_cast<int>((g->metrics.width + 63) >> 6);
  m.height = static_cast<int>((g->metrics.height + 63) >> 6);
  return m;
}

LineMetrics FontFace::lineMetrics(int px) {
  LineMetrics l;
  if (!_face) return l;
  setSize(px);
  const FT_Size_Metrics& sm = ft(_face)->size->metrics;
  l.ascender = static_cast<float>(sm.ascender) / 64.f;
  l.descender = static_cast<float>(sm.descender) / 64.f;
  l.height = static_cast<float>(sm.height) / 64.f;
  return l;
}

GlyphMetrics FontFace::render(char32_t c, int px, std::basic_string<uint8_t>& out) {
  GlyphMetrics m;
  out.clear();
  if (!_face) return m;
  setSize(px);
  const FT_UInt gi = FT_Get_Char_Index(ft(_face), c);
  m.found = gi != 0;
  if (FT_Load_Glyph(ft(_face), gi, FT_LOAD_RENDER) != 0) return m;
  const FT_GlyphSlot g = ft(_face)->glyph;
  m.advance = static_cast<float>(g->advance.x) / 64.f;
  m.left = g->bitmap_left;
  m.top = g->bitmap_top;
  m.width = static_cast<int>(g->bitmap.width);
  m.height = static_cast<int>(g->bitmap.rows);
  out.resize(static_cast<size_t>(m.width) * m.height);
  // Goes row by row because FreeType's pitch can differ from the width, while out has no gaps.
  for (int y = 0; y < m.height; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * m.width], g->bitmap.buffer + y * g->bitmap.pitch, static_cast<size_t>(m.width));
  return m;
}

}  // namespace engine
