// TextLayout: turns a string into positioned glyphs inside a rectangle. It decodes UTF-8,
// reads the rich-text tags (when on) <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>,
// <size=N>, <b> and <i> (accepted, drawn upright) with their closing tags, picks a face per
// character (Fonts, with the CJK fallback), breaks lines at '\n', after spaces and around
// CJK characters when wrapping, and aligns lines and the block. A tag it cannot read is
// shown as written. Sizes are in canvas units; `scale` is screen pixels per unit, so glyphs
// are measured at the pixel size they will show at.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/app/Math.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiVertex.h"

namespace engine {

enum class TextAnchor : int {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextSettings {
  float fontSize = 24.f;
  Vec4 color{1.f};
  FontStyle style = FontStyle::Regular;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the rect's width
  bool truncate = false;  // drop lines that do not fit the rect's height
  float lineSpacing = 1.f;
  bool richText = true;
  float scale = 1.f;  // screen pixels per canvas unit
};

struct LaidGlyph {
  GlyphKey key;
  Vec2 pen{0.f};  // pen position on the baseline, local space (y up)
  Color32 color;
};

class TextLayout {
 public:
  // Room for a label's worth of characters and lines, so laying out the short texts that
  // change during play (counters, damage numbers, talk lines) allocates nothing.
  TextLayout();
  // Lays `text` out in `rect` (local space, y up).
  void layout(std::string_view text, const TextSettings& settings, const Rect& rect);

  const std::vector<LaidGlyph>& glyphs() const { return _glyphs; }
  int lineCount() const { return static_cast<int>(_lines.size()); }
  // Width of the widest line and height of all lines (canvas units).
  Vec2 textSize() const { return _textSize; }
  // The characters after tags were read (what is shown), as UTF-32.
  const std::u32string& visibleText() const { return _chars; }

  // Appends one quad per visible glyph, with glyph atlas texture coordinates.
  void buildQuads(float scale, std::vector<UiVertex>& out) const;

 private:
  struct Style {
    float size;
    Color32 color;
    FontStyle style;
  };
  struct Line {
    size_t begin, end;  // character range [begin, end)
    float width;
    float ascent, descent;  // canvas units
  };
  void parse(std::string_view text, const TextSettings& s);

  std::u32string _chars;
  std::vector<Style> _styles;
  std::vector<GlyphKey> _keys;
  std::vector<float> _advances;
  std::vector<Line> _lines;
  std::vector<float> _heights;
  std::vector<float> _sizeStack;  // rich-text tag stacks, kept to reuse their memory
  std::vector<Color32> _colorStack;
  std::vector<LaidGlyph> _glyphs;
  Vec2 _textSize{0.f};
};

// Reads "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow,
// cyan, magenta, grey, orange) into `out`; false for anything else.
bool parseColor(std::string_view text, Vec4& out);

}  // namespace engine
