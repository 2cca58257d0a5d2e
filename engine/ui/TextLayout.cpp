/*
 * Turns a marked-up UTF-8 string into positioned glyphs and then into quads. layout() runs parse()
 * to get one code point and style per shown character, measures each glyph at its screen pixel
 * size, breaks the characters into line ranges and stores pen positions. buildQuads() works from
 * those stored glyphs, so it has to follow layout(), and it can be repeated when the glyph atlas
 * changes. The working vectors are members so that their memory is reused; the per-character ones
 * share one index.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Decodes one UTF-8 character at s[i]; bad bytes read as U+FFFD.
char32_t decode(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = 0;
  char32_t c = 0;
  if ((b & 0xE0) == 0xC0) {
    extra = 1;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    c = b & 0x07;
  } else
    return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is decoded as the next character: the bytes E4 41
    // give U+FFFD and then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool parseColor(std::string_view t, Vec4& out) {
  if (!t.empty() && t[0] == '#') {
    t.remove_prefix(1);
    // Both lengths are even, so the digit pairs read below stay in range. Six digits leave alpha
    // at 1.
    if (t.size() != 6 && t.size() != 8) return false;
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    for (size_t i = 0; i < t.size(); i += 2) {
      const int hi = hexDigit(t[i]), lo = hexDigit(t[i + 1]);
      if (hi < 0 || lo < 0) return false;
      v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Vec4(v[0], v[1], v[2], v[3]);
    return true;
  }
  struct Named {
    const char* name;
    Vec4 c;
  };
  static const Named names[] = {{"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
                                {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},   {"yellow", {1, 0.92f, 0.016f, 1}},
                                {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                {"orange", {1, 0.65f, 0, 1}}};
  for (const auto& n : names)
    if (t == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

TextLayout::TextLayout() {
  constexpr size_t kChars = 64, kLines = 4, kTags = 4;
  _chars.reserve(kChars);
  _styles.reserve(kChars);
  _keys.reserve(kChars);
  _advances.reserve(kChars);
  _glyphs.reserve(kChars);
  _lines.reserve(kLines);
  _heights.reserve(kLines);
  _sizeStack.reserve(kTags);
  _colorStack.reserve(kTags);
}

void TextLayout::parse(std::string_view text, const TextSettings& s) {
  _chars.clear();
  _styles.clear();
  // Style stacks: each open tag pushes, its closing tag pops.
  std::vector<float>& sizes = _sizeStack;
  std::vector<Color32>& colors = _colorStack;
  // The bottom entries are the text's own size and colour. Closing tags pop only what lies above
  // them, so back() is valid throughout.
  sizes.assign(1, s.fontSize);
  colors.assign(1, Color32::fromFloat(s.color));
  int bold = s.style == FontStyle::Bold ? 1 : 0;
  size_t i = 0;
  while (i < text.size()) {
    if (s.richText && text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool ok = true;
        if (tag.rfind("color=", 0) == 0) {
          Vec4 c;
          ok = parseColor(tag.substr(6), c);
          // Nine characters is the length of "#RRGGBBAA", the one form that carries its own alpha;
          // no colour name is that long.
          if (ok) {
            // The tag's colour keeps the text's own alpha unless it gives one.
            if (tag.size() - 6 != 9) c.w = s.color.w;
            colors.push_back(Color32::fromFloat(c));
          }
        } else if (tag == "/color") {
          ok = colors.size() > 1;
          if (ok) colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          float v = 0.f;
          const std::string_view num = tag.substr(5);
          auto r = std::from_chars(num.data(), num.data() + num.size(), v);
          // The number must fill the whole value, so "12px" is rejected and the tag is shown as
          // text.
          ok = r.ec == std::errc() && r.ptr == num.data() + num.size() && v > 0.f;
          if (ok) sizes.push_back(v);
        } else if (tag == "/size") {
          ok = sizes.size() > 1;
          if (ok) sizes.pop_back();
        } else if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          ok = bold > 0;
          if (ok) --bold;
        } else if (tag == "i" || tag == "/i") {
          // no oblique face: shown upright
        } else {
          ok = false;
        }
        // For a rejected tag only the '<' is taken as an ordinary character below, and scanning
        // goes on right after it, so a valid tag further along is still read.
        if (ok) {
          i = close + 1;
          continue;
        }
      }
    }
    const char32_t c = decode(text, i);
    // Dropping '\r' makes "\r\n" a single line break.
    if (c == '\r') continue;
    _chars.push_back(c);
    _styles.push_back(Style{sizes.back(), colors.back(), bold > 0 ? FontStyle::Bold : FontStyle::Regular});
  }
}

void TextLayout::layout(std::string_view text, const TextSettings& s, const Rect& rect) {
  parse(text, s);
  const float scale = s.scale > 0.f ? s.scale : 1.f;
  const size_t n = _chars.size();
  _keys.resize(n);
  _advances.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Measured in whole screen pixels, then divided back to canvas units: size 24 at scale 1.5 is
    // resolved at 36 pixels, and an advance of 18 pixels counts as 12 units.
    const int px = std::max(1, static_cast<int>(std::lround(_styles[i].size * scale)));
    _keys[i] = Fonts::resolve(_styles[i].style, _chars[i], px);
    _advances[i] = _chars[i] == '\n' ? 0.f : Fonts::advance(_keys[i]) / scale;
  }

  // Lines.
  _lines.clear();
  // The small slack keeps rounding errors from wrapping a line that exactly fills the rect.
  const float maxWidth = s.wrap ? std::max(rect.size.x, 0.f) + 1e-3f : std::numeric_limits<float>::infinity();
  size_t start = 0;
  // With start == n the loop still makes a line, so empty text has one line and "A\n" has two.
  // Setting next to n + 1 is what ends it.
  while (start <= n) {
    size_t i = start;
    float x = 0.f;
    size_t breakAt = start;  // a line may end before this index
    size_t end = n;
    size_t next = n + 1;
    for (; i < n; ++i) {
      const char32_t c = _chars[i];
      if (c == '\n') {
        end = i;
        next = i + 1;
        break;
      }
      if (isCjk(c) && i > start) breakAt = i;
      // Spaces may run past the edge without forcing a break. The first character of a line is
      // accepted whatever its width, so each line takes at least one and the loop advances even in
      // a zero-width rect.
      if (x + _advances[i] > maxWidth && i > start && !isSpace(c)) {
        // With advances of 10 and a width of 40, "ab cde" overflows at 'd'; breakAt is 3, just
        // after the space, so the lines are "ab " and "cde".
        if (breakAt > start) {
          end = breakAt;
        } else {
          end = i;  // one long word: break inside it
        }
        next = end;
        while (next < n && isSpace(_chars[next])) ++next;
        break;
      }
      x += _advances[i];
      if (isSpace(c) || isCjk(c)) breakAt = i + 1;
    }
    if (i >= n && end == n) next = n + 1;
    // Trailing spaces take no width.
    size_t visibleEnd = end;
    while (visibleEnd > start && isSpace(_chars[visibleEnd - 1])) --visibleEnd;
    Line line{start, end, 0.f, 0.f, 0.f};
    float maxSize = 0.f;
    FontStyle lineStyle = s.style;
    // The range keeps the trailing spaces but the width leaves them out, so centred and
    // right-aligned lines are placed by their visible characters.
    for (size_t k = start; k < visibleEnd; ++k) line.width += _advances[k];
    for (size_t k = start; k < end; ++k) {
      // The largest character sets the line's metrics; among equal sizes the first one gives the
      // style.
      if (_styles[k].size > maxSize) {
        maxSize = _styles[k].size;
        lineStyle = _styles[k].style;
      }
    }
    // An empty line takes its height from the newline that ends it, or from the base font size at
    // the end of the text.
    if (maxSize <= 0.f) maxSize = start < n ? _styles[std::min(start, n - 1)].size : s.fontSize;
    const int px = std::max(1, static_cast<int>(std::lround(maxSize * scale)));
    const LineMetrics lm = Fonts::lineMetrics(lineStyle, px);
    line.ascent = lm.ascender / scale;
    line.descent = lm.descender / scale;
    _lines.push_back(line);
    if (next > n) break;
    start = next;
  }

  // Block placement.
  const int anchor = static_cast<int>(s.alignment);
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving row 1 and
  // column 2.
  const int row = anchor / 3, col = anchor % 3;
  float total = 0.f;
  std::vector<float>& heights = _heights;
  heights.assign(_lines.size(), 0.f);
  for (size_t l = 0; l < _lines.size(); ++l) {
    heights[l] = (_lines[l].ascent - _lines[l].descent) * s.lineSpacing;
    total += heights[l];
  }
  // Has to come before the block is placed, because middle and lower alignment use the height of
  // the kept lines. Counting stops at the first line that does not fit, and textSize() then covers
  // only what is kept.
  if (s.truncate) {
    float h = 0.f;
    size_t keep = 0;
    while (keep < _lines.size() && h + heights[keep] <= rect.size.y + 1e-3f) h += heights[keep++];
    _lines.resize(keep);
    heights.resize(keep);
    total = h;
  }
  // With y up, lines are placed from the top edge downwards. In a rect 100 high, a middle-aligned
  // block of 40 starts 30 below the top.
  const float top = rect.min.y + rect.size.y;
  float blockTop = top;
  if (row == 1)
    blockTop = top - (rect.size.y - total) * 0.5f;
  else if (row == 2)
    blockTop = rect.min.y + total;

  _glyphs.clear();
  float widest = 0.f;
  float lineTop = blockTop;
  for (size_t l = 0; l < _lines.size(); ++l) {
    const Line& line = _lines[l];
    widest = std::max(widest, line.width);
    float x = rect.min.x;
    if (col == 1)
      x = rect.min.x + (rect.size.x - line.width) * 0.5f;
    else if (col == 2)
      x = rect.min.x + rect.size.x - line.width;
    const float baseline = lineTop - line.ascent;
    for (size_t k = line.begin; k < line.end; ++k) {
      // Spaces produce no glyph but still move the pen.
      if (!isSpace(_chars[k])) _glyphs.push_back(LaidGlyph{_keys[k], Vec2(x, baseline), _styles[k].color});
      x += _advances[k];
    }
    lineTop -= heights[l];
  }
  _textSize = Vec2(widest, total);
}

void TextLayout::buildQuads(float scale, std::vector<UiVertex>& out) const {
  if (scale <= 0.f) scale = 1.f;
  const float inv = 1.f / scale;
  for (const LaidGlyph& g : _glyphs) {
    // Fetching a glyph can restart the atlas and outdate quads already appended; Text::buildMesh
    // notices the changed generation and builds again.
    const AtlasGlyph& a = Fonts::atlasGlyph(g.key);
    if (a.width <= 0 || a.height <= 0) continue;
    // Snap the pen to whole screen pixels so glyphs stay crisp.
    const float px = std::round(g.pen.x * scale) * inv, py = std::round(g.pen.y * scale) * inv;
    const float l = px + static_cast<float>(a.left) * inv;
    const float t = py + static_cast<float>(a.top) * inv;
    const float r = l + static_cast<float>(a.width) * inv;
    const float b = t - static_cast<float>(a.height) * inv;
    out.push_back(UiVertex{Vec2(l, t), Vec2(a.uv.x, a.uv.y), g.color});
    out.push_back(UiVertex{Vec2(r, t), Vec2(a.uv.z, a.uv.y), g.color});
    out.push_back(UiVertex{Vec2(r, b), Vec2(a.uv.z, a.uv.w), g.color});
    out.push_back(UiVertex{Vec2(l, b), Vec2(a.uv.x, a.uv.w), g.color});
  }
}

}  // namespace engine
