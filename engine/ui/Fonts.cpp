#include "engine/ui/Fonts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/Log.h"

namespace engine {
namespace {

constexpr int kFirstAtlasSize = 1024;
constexpr int kMaxAtlasSize = 4096;
constexpr int kPad = 1;

uint64_t packKey(const GlyphKey& k) {
  return (static_cast<uint64_t>(k.face) << 56) | (static_cast<uint64_t>(k.pixelSize) << 32) | static_cast<uint64_t>(k.codepoint);
}

struct State {
  std::array<std::string, 3> paths{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
  int fallbackIndex = 2;  // the Simplified Chinese face of the collection
  std::array<std::unique_ptr<FontFace>, 3> faces;
  std::array<bool, 3> tried{false, false, false};
  std::unordered_map<uint64_t, float> advances;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs;
  std::unordered_map<uint64_t, uint8_t> resolved;  // (style, codepoint) → face
  std::set<std::pair<int, int>> warm;               // (style, pixel size) with every printable ASCII glyph in the atlas
  Bitmap atlas;
  int shelfX = 0, shelfY = 0, shelfH = 0;
  uint64_t generation = 1;
  std::basic_string<uint8_t> scratch;
};

State& st() {
  static State s;
  return s;
}

FontFace* face(int i) {
  State& s = st();
  if (!s.tried[i]) {
    s.tried[i] = true;
    auto f = std::make_unique<FontFace>();
    const int index = i == 2 ? s.fallbackIndex : 0;
    // The Chinese fonts also ship under /usr/share/opentype on some systems.
    bool ok = f->open(s.paths[i], index);
    if (!ok && i == 2) ok = f->open("/usr/share/opentype/noto/NotoSansCJK-Regular.ttc", index);
    if (ok)
      s.faces[i] = std::move(f);
    else
      Log::error("UI", "cannot open font ", s.paths[i], " (face ", index, ")");
  }
  return s.faces[i].get();
}

void startAtlas(int size) {
  State& s = st();
  s.atlas = Bitmap::coverage(size, size);
  s.shelfX = s.shelfY = s.shelfH = 0;
  s.glyphs.clear();
  s.warm.clear();
  ++s.generation;
}

bool place(int w, int h, int& x, int& y) {
  State& s = st();
  const int size = s.atlas.width();
  if (s.shelfX + w + kPad > size) {
    s.shelfX = 0;
    s.shelfY += s.shelfH;
    s.shelfH = 0;
  }
  if (s.shelfY + h + kPad > size || w + kPad > size) return false;
  x = s.shelfX + kPad;
  y = s.shelfY + kPad;
  s.shelfX += w + kPad;
  s.shelfH = std::max(s.shelfH, h + kPad);
  return true;
}

// A larger atlas (twice the side) holding the glyphs of the full one: their pixels are copied
// and packed anew, not drawn again, so what was drawn ahead (a warmed size) stays drawn.
void growAtlas() {
  State& s = st();
  Bitmap old = std::move(s.atlas);
  s.atlas = Bitmap::coverage(old.width() * 2, old.height() * 2);
  s.shelfX = s.shelfY = s.shelfH = 0;
  ++s.generation;
  // The tallest first, so the shelves waste little.
  std::vector<std::pair<uint64_t, AtlasGlyph*>> placed;
  placed.reserve(s.glyphs.size());
  for (auto& [k, g] : s.glyphs)
    if (g.width > 0 && g.height > 0) placed.emplace_back(k, &g);
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    return a.second->height != b.second->height ? a.second->height > b.second->height : a.first < b.first;
  });
  const float size = static_cast<float>(s.atlas.width());
  for (auto& [k, g] : placed) {
    int x = 0, y = 0;
    if (!place(g->width, g->height, x, y)) {  // four times the room: only a glyph too big for any atlas
      s.glyphs.erase(k);
      continue;
    }
    for (int yy = 0; yy < g->height; ++yy)
      std::memcpy(s.atlas.row(y + yy) + x, old.row(g->y + yy) + g->x, static_cast<size_t>(g->width));
    g->x = x;
    g->y = y;
    g->uv = Vec4(x / size, y / size, (x + g->width) / size, (y + g->height) / size);
  }
  s.atlas.touch();
}

}  // namespace

void Fonts::setPaths(std::string regular, std::string bold, std::string fallback, int fallbackIndex) {
  State& s = st();
  s.paths = {std::move(regular), std::move(bold), std::move(fallback)};
  s.fallbackIndex = fallbackIndex;
  s.faces = {};
  s.tried = {false, false, false};
  s.advances.clear();
  s.resolved.clear();
  startAtlas(kFirstAtlasSize);
}

bool Fonts::available() { return face(0) != nullptr; }

GlyphKey Fonts::resolve(FontStyle style, char32_t c, int pixelSize) {
  State& s = st();
  GlyphKey key;
  key.pixelSize = static_cast<uint16_t>(std::clamp(pixelSize, 1, 1024));
  key.codepoint = c;
  const uint64_t rk = (static_cast<uint64_t>(style) << 32) | c;
  auto it = s.resolved.find(rk);
  if (it != s.resolved.end()) {
    key.face = it->second;
    return key;
  }
  uint8_t chosen = style == FontStyle::Bold ? 1 : 0;
  FontFace* primary = face(chosen);
  if (!primary && chosen == 1) primary = face(chosen = 0);
  if (!primary || !primary->hasGlyph(c)) {
    if (FontFace* fb = face(2); fb && fb->hasGlyph(c)) chosen = 2;
  }
  s.resolved[rk] = chosen;
  key.face = chosen;
  return key;
}

float Fonts::advance(const GlyphKey& key) {
  State& s = st();
  const uint64_t k = packKey(key);
  auto it = s.advances.find(k);
  if (it != s.advances.end()) return it->second;
  FontFace* f = face(key.face);
  const float a = f ? f->metrics(key.codepoint, key.pixelSize).advance : 0.f;
  s.advances[k] = a;
  return a;
}

LineMetrics Fonts::lineMetrics(FontStyle style, int pixelSize) {
  FontFace* f = face(style == FontStyle::Bold ? 1 : 0);
  if (!f) f = face(0);
  return f ? f->lineMetrics(std::clamp(pixelSize, 1, 1024)) : LineMetrics{};
}

const AtlasGlyph& Fonts::atlasGlyph(const GlyphKey& key) {
  State& s = st();
  if (s.atlas.empty()) startAtlas(kFirstAtlasSize);
  const uint64_t k = packKey(key);
  auto it = s.glyphs.find(k);
  if (it != s.glyphs.end()) return it->second;
  AtlasGlyph g;
  FontFace* f = face(key.face);
  if (f) {
    const GlyphMetrics m = f->render(key.codepoint, key.pixelSize, s.scratch);
    s.advances.try_emplace(k, m.advance);  // the same load measures it: no second one for the layout
    g.left = m.left;
    g.top = m.top;
    g.width = m.width;
    g.height = m.height;
    if (m.width > 0 && m.height > 0) {
      int x = 0, y = 0;
      if (!place(m.width, m.height, x, y)) {
        // Full: grow with the glyphs it holds, or at the largest size start over without
        // them; texts see the new generation and ask again.
        if (s.atlas.width() < kMaxAtlasSize)
          growAtlas();
        else
          startAtlas(kMaxAtlasSize);
        if (!place(m.width, m.height, x, y)) {
          Log::warn("UI", "glyph of ", m.width, "x", m.height, " pixels does not fit the glyph atlas");
          return s.glyphs[k] = g;
        }
      }
      for (int yy = 0; yy < m.height; ++yy)
        std::memcpy(s.atlas.row(y + yy) + x, s.scratch.data() + static_cast<size_t>(yy) * m.width, static_cast<size_t>(m.width));
      s.atlas.touchRows(y, y + m.height);
      const float size = static_cast<float>(s.atlas.width());
      g.x = x;
      g.y = y;
      g.uv = Vec4(x / size, y / size, (x + m.width) / size, (y + m.height) / size);
    }
  }
  return s.glyphs[k] = g;
}

void Fonts::warmPrintable(FontStyle style, int pixelSize) {
  if (!st().warm.insert({static_cast<int>(style), pixelSize}).second) return;
  for (char32_t c = U' '; c <= U'~'; ++c) {
    const GlyphKey key = resolve(style, c, pixelSize);
    atlasGlyph(key);  // one that starts the atlas over drops the mark with the glyphs
    advance(key);     // measured by the drawing
  }
  // A warm leaves a quarter of the atlas free, so what is drawn in play (a size no cover knew
  // of, a talk line's Chinese) fits: growing takes a fresh bitmap four times the size, whose
  // memory costs milliseconds to touch.
  State& s = st();
  if (s.atlas.width() < kMaxAtlasSize && (s.shelfY + s.shelfH) * 4 > s.atlas.height() * 3) growAtlas();
}

const Bitmap& Fonts::atlas() {
  if (st().atlas.empty()) startAtlas(kFirstAtlasSize);
  return st().atlas;
}

uint64_t Fonts::generation() { return st().generation; }

void Fonts::resetAtlas() {
  startAtlas(kFirstAtlasSize);
  st().advances.clear();
}

}  // namespace engine
