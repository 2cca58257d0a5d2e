#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"

namespace engine {

void Text::setText(std::string_view text) {
  if (text == _text) return;
  // Copied into the text's own buffer, which keeps its room: a label changing every few
  // seconds (a counter, a talk line) allocates only when it outgrows what it held before.
  _text.assign(text);
  _layoutDirty = true;
  setDirty();
}

#define HG_TEXT_SETTER(field, value)      \
  if (_settings.field == (value)) return; \
  _settings.field = (value);              \
  _layoutDirty = true;                    \
  setDirty()

void Text::setFontSize(float size) { HG_TEXT_SETTER(fontSize, size); }
void Text::setFontStyle(FontStyle style) { HG_TEXT_SETTER(style, style); }
void Text::setAlignment(TextAnchor a) { HG_TEXT_SETTER(alignment, a); }
void Text::setWrap(bool on) { HG_TEXT_SETTER(wrap, on); }
void Text::setTruncate(bool on) { HG_TEXT_SETTER(truncate, on); }
void Text::setLineSpacing(float s) { HG_TEXT_SETTER(lineSpacing, s); }
void Text::setRichText(bool on) { HG_TEXT_SETTER(richText, on); }
#undef HG_TEXT_SETTER

void Text::setOutline(const Vec4& color, float width) {
  if (color == _outlineColor && width == _outlineWidth) return;
  _outlineColor = color;
  _outlineWidth = width;
  setDirty();
}

void Text::relayout(const Rect& r, float scale) {
  // The base colour is part of the layout (tags override it per character).
  if (!_layoutDirty && r.min == _layoutRect.min && r.size == _layoutRect.size && scale == _layoutScale && _color == _layoutColor) return;
  _settings.color = _color;
  _settings.scale = scale;
  _layout.layout(_text, _settings, r);
  _layoutDirty = false;
  _layoutRect = r;
  _layoutScale = scale;
  _layoutColor = _color;
}

const TextLayout& Text::layoutNow(float scale) {
  relayout(rect().localRect(), scale);
  return _layout;
}

int Text::pixelSize() {
  Canvas* c = rect().rootCanvas();
  const float scale = c ? c->scaleFactor() : 1.f;
  return std::max(1, static_cast<int>(std::lround(_settings.fontSize * scale)));
}

TextSettings Text::measuringSettings() {
  // The text as it stands at the canvas's scale, on one line, whole.
  Canvas* c = rect().rootCanvas();
  TextSettings s = _settings;
  s.scale = c ? c->scaleFactor() : 1.f;
  s.wrap = false;
  s.truncate = false;
  return s;
}

Vec2 Text::preferredSize() {
  // One measuring layout for every text, kept with its room (a talk line is measured in play).
  static TextLayout probe;
  TextSettings s = measuringSettings();
  const Rect r = rect().localRect();
  probe.layout(_text, s, r);
  const float width = probe.textSize().x;
  if (!_settings.wrap) return probe.textSize();
  s.wrap = true;
  probe.layout(_text, s, r);
  return Vec2(width, probe.textSize().y);
}

const Bitmap* Text::texture() const { return &Fonts::atlas(); }

bool Text::meshStale(float) const { return _builtGeneration != Fonts::generation(); }

void Text::buildMesh(std::vector<UiVertex>& out, const Rect& r, float scale) {
  relayout(r, scale);
  // A glyph that does not fit restarts the atlas and drops the ones placed before it:
  // build once more with the new atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    out.clear();
    const uint64_t before = Fonts::generation();
    _layout.buildQuads(scale, out);
    _builtGeneration = Fonts::generation();
    if (_builtGeneration == before) break;
  }
  if (_outlineWidth <= 0.f || _outlineColor.w <= 0.f || out.empty()) return;
  // Eight copies of every glyph quad in the outline colour, shifted round it by the width in
  // whole screen pixels, then the glyphs themselves on top. The vector keeps its room, so a
  // talk line changing in play allocates only when it is longer than any before it.
  constexpr int kRing = 8;
  const float step = std::max(1.f, std::round(_outlineWidth * scale)) / std::max(scale, 1e-4f);
  const Vec2 ring[kRing] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7071f, -0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, 0.7071f}};
  const size_t n = out.size();
  out.resize(n * (kRing + 1));
  std::copy_backward(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), out.end());
  const Color32 edge = Color32::fromFloat(_outlineColor);
  for (int k = 0; k < kRing; ++k) {
    const Vec2 shift = ring[k] * step;
    for (size_t i = 0; i < n; ++i) {
      const UiVertex& glyph = out[kRing * n + i];
      UiVertex& v = out[k * n + i];
      v = glyph;
      v.position += shift;
      v.color = edge;
      v.color.a = static_cast<uint8_t>((static_cast<unsigned>(edge.a) * glyph.color.a + 127u) / 255u);
    }
  }
}

}  // namespace engine
