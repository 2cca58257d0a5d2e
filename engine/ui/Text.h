// Text: a string drawn in its rect with the UI fonts (TextLayout for the rules: rich-text
// tags, CJK fallback, wrapping, alignment). The layout is redone only when the text, its
// settings, the rect or the screen scale change; a colour change only recolours.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
 public:
  // Room for a label's worth of text, so setting the short texts that change in play
  // (talk lines, counters) allocates nothing.
  Text() { _text.reserve(64); }
  const char* typeName() const override { return "Text"; }

  const std::string& text() const { return _text; }
  // The font's pixel size at the canvas's scale (the size its glyphs are cached at).
  int pixelSize();
  void setText(std::string_view text);

  float fontSize() const { return _settings.fontSize; }
  void setFontSize(float size);
  FontStyle fontStyle() const { return _settings.style; }
  void setFontStyle(FontStyle style);
  TextAnchor alignment() const { return _settings.alignment; }
  void setAlignment(TextAnchor a);
  bool wrap() const { return _settings.wrap; }
  void setWrap(bool on);
  bool truncate() const { return _settings.truncate; }
  void setTruncate(bool on);
  float lineSpacing() const { return _settings.lineSpacing; }
  void setLineSpacing(float s);
  bool richText() const { return _settings.richText; }
  void setRichText(bool on);
  // A dark edge round every glyph, drawn under it, so a label floating over the scene reads
  // on bright walls and sky as on dark ones: `width` canvas units (at least one screen pixel),
  // its alpha times each glyph's. A zero width or a clear colour draws none.
  const Vec4& outlineColor() const { return _outlineColor; }
  float outlineWidth() const { return _outlineWidth; }
  void setOutline(const Vec4& color, float width);

  // Size of the text without wrapping (width) and at the rect's width (height).
  Vec2 preferredSize() override;
  // The layout as last computed (glyphs, lines), for tests and tools.
  const TextLayout& layoutNow(float scale);
  const Bitmap* texture() const override;

 protected:
  void buildMesh(std::vector<UiVertex>& out, const Rect& r, float scale) override;
  bool meshStale(float scale) const override;

 private:
  void relayout(const Rect& r, float scale);
  TextSettings measuringSettings();
  std::string _text;
  TextSettings _settings;
  TextLayout _layout;
  bool _layoutDirty = true;
  Rect _layoutRect{};
  float _layoutScale = 0.f;
  Vec4 _layoutColor{-1.f};
  Vec4 _outlineColor{0.f};
  float _outlineWidth = 0.f;
  uint64_t _builtGeneration = 0;
};

}  // namespace engine
