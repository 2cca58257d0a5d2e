#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMeshModifier.h"

using namespace engine;

namespace {

Rect box(float w, float h) { return Rect{Vec2(-w / 2.f, -h / 2.f), Vec2(w, h)}; }

TEST(TextLayout, FontsAreThere) {
  ASSERT_TRUE(Fonts::available()) << "DejaVu Sans is missing (fonts-dejavu-core)";
  // Latin from DejaVu, the ellipsis too; Chinese from the CJK fallback.
  EXPECT_EQ(Fonts::resolve(FontStyle::Regular, U'A', 24).face, 0);
  EXPECT_EQ(Fonts::resolve(FontStyle::Regular, U'\u2026', 24).face, 0);
  EXPECT_EQ(Fonts::resolve(FontStyle::Bold, U'9', 24).face, 1);
  EXPECT_EQ(Fonts::resolve(FontStyle::Regular, U'\u8b66', 24).face, 2) << "Noto Sans CJK is missing (fonts-noto-cjk)";
  EXPECT_GT(Fonts::advance(Fonts::resolve(FontStyle::Regular, U'\u8b66', 24)), 20.f);
}

TEST(TextLayout, RichTextTagsColourAndSize) {
  TextLayout l;
  TextSettings s;
  s.fontSize = 20.f;
  s.color = Vec4(1.f);
  l.layout("a<color=#ff0000>b<size=40>c</size></color>d<b>e</b><nope>", s, box(1000.f, 200.f));
  EXPECT_EQ(l.visibleText(), U"abcde<nope>");
  const auto& g = l.glyphs();
  ASSERT_EQ(g.size(), 11u);
  EXPECT_EQ(g[0].color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(g[1].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(g[2].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(g[2].key.pixelSize, 40);
  EXPECT_EQ(g[3].key.pixelSize, 20);
  EXPECT_EQ(g[3].color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(g[4].key.face, 1);  // bold
  // Unbalanced closing tags and bad values are shown as written.
  l.layout("</color><size=x>", s, box(1000.f, 200.f));
  EXPECT_EQ(l.visibleText(), U"</color><size=x>");
  s.richText = false;
  l.layout("<b>x</b>", s, box(1000.f, 200.f));
  EXPECT_EQ(l.visibleText(), U"<b>x</b>");
}

TEST(TextLayout, WrapsAtSpacesAndAroundChineseAndAligns) {
  TextLayout l;
  TextSettings s;
  s.fontSize = 20.f;
  const float wordWidth = [] {
    TextLayout probe;
    TextSettings t;
    t.fontSize = 20.f;
    t.wrap = false;
    probe.layout("alpha", t, box(1000.f, 100.f));
    return probe.textSize().x;
  }();
  // Room for one word per line.
  l.layout("alpha alpha alpha", s, box(wordWidth * 1.5f, 300.f));
  EXPECT_EQ(l.lineCount(), 3);
  EXPECT_NEAR(l.textSize().x, wordWidth, 1e-3f);  // trailing spaces take no width
  s.wrap = false;
  l.layout("alpha alpha alpha", s, box(wordWidth * 1.5f, 300.f));
  EXPECT_EQ(l.lineCount(), 1);
  s.wrap = true;
  l.layout("one\ntwo", s, box(1000.f, 300.f));
  EXPECT_EQ(l.lineCount(), 2);
  // Chinese breaks between characters.
  l.layout("\u53d1\u73b0\u8b66\u62a5\u5668", s, box(45.f, 300.f));
  EXPECT_EQ(l.lineCount(), 3);
  // Alignment: a centred line sits in the middle, a right one ends at the right edge.
  s.alignment = TextAnchor::MiddleCenter;
  l.layout("alpha", s, box(400.f, 100.f));
  EXPECT_NEAR(l.glyphs().front().pen.x, -wordWidth / 2.f, 1e-3f);
  const float lineHeight = l.textSize().y;
  s.alignment = TextAnchor::LowerRight;
  l.layout("alpha", s, box(400.f, 100.f));
  EXPECT_NEAR(l.glyphs().front().pen.x, 200.f - wordWidth, 1e-3f);
  EXPECT_LT(l.glyphs().front().pen.y, -50.f + lineHeight);
  // Truncation drops lines that do not fit.
  s.truncate = true;
  s.alignment = TextAnchor::UpperLeft;
  l.layout("a\nb\nc", s, box(100.f, lineHeight * 2.5f));
  EXPECT_EQ(l.lineCount(), 2);
}

TEST(TextLayout, ScreenScaleMeasuresAtScreenPixels) {
  TextLayout a, b;
  TextSettings s;
  s.fontSize = 20.f;
  s.wrap = false;
  a.layout("Loading\u2026\u2026", s, box(1000.f, 100.f));
  s.scale = 2.f;
  b.layout("Loading\u2026\u2026", s, box(1000.f, 100.f));
  EXPECT_EQ(b.glyphs()[0].key.pixelSize, 40);
  // The same size in canvas units, within hinting differences.
  EXPECT_NEAR(a.textSize().x, b.textSize().x, a.textSize().x * 0.05f);
  std::vector<UiVertex> quads;
  b.buildQuads(2.f, quads);
  EXPECT_EQ(quads.size(), 9u * 4u);
  // Glyph atlas: coverage lands in alpha under the first glyph's quad.
  const AtlasGlyph& g = Fonts::atlasGlyph(b.glyphs()[0].key);
  int covered = 0;
  const Bitmap& atlas = Fonts::atlas();
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (atlas.pixel(static_cast<int>(g.uv.x * atlas.width()) + x, static_cast<int>(g.uv.y * atlas.height()) + y).w > 0.5f) ++covered;
  EXPECT_GT(covered, g.width * g.height / 8);
}

// A size warmed under a cover stays drawn when the atlas fills up: growing moves the glyphs into
// the larger atlas with their pixels, where their coordinates point, and asking for them again
// draws nothing. A warm leaves room, so a glyph first asked for in play does not grow it.
TEST(TextLayout, WarmedGlyphsSurviveTheAtlasGrowing) {
  Fonts::resetAtlas();
  const int first = Fonts::atlas().width();
  // The coverage a quad of the glyph samples, through its coordinates.
  auto drawn = [](const GlyphKey& key) {
    const AtlasGlyph& g = Fonts::atlasGlyph(key);
    const Bitmap& atlas = Fonts::atlas();
    const int x0 = static_cast<int>(std::lround(g.uv.x * atlas.width())), y0 = static_cast<int>(std::lround(g.uv.y * atlas.height()));
    std::vector<int> alpha;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) alpha.push_back(static_cast<int>(std::lround(atlas.pixel(x0 + x, y0 + y).w * 255.f)));
    return alpha;
  };
  constexpr std::u32string_view kSample = U"Ag9@W";
  Fonts::warmPrintable(FontStyle::Bold, 30);
  std::vector<std::vector<int>> before;
  for (char32_t c : kSample) before.push_back(drawn(Fonts::resolve(FontStyle::Bold, c, 30)));
  for (int size = 31; Fonts::atlas().width() == first && size < 200; ++size) Fonts::warmPrintable(FontStyle::Regular, size);
  ASSERT_GT(Fonts::atlas().width(), first) << "the atlas never filled";

  const uint64_t version = Fonts::atlas().version();
  for (size_t i = 0; i < kSample.size(); ++i) {
    const std::vector<int> after = drawn(Fonts::resolve(FontStyle::Bold, kSample[i], 30));
    EXPECT_EQ(after, before[i]) << "glyph " << static_cast<char>(kSample[i]) << " moved without its pixels";
  }
  EXPECT_EQ(Fonts::atlas().version(), version) << "a warmed glyph was drawn again after the atlas grew";

  const uint64_t generation = Fonts::generation();
  Fonts::atlasGlyph(Fonts::resolve(FontStyle::Regular, U'\u8b66', 48));
  for (char32_t c = U'a'; c <= U'z'; ++c) Fonts::atlasGlyph(Fonts::resolve(FontStyle::Bold, c, 41));
  EXPECT_EQ(Fonts::generation(), generation) << "glyphs asked for after a warm grew the atlas";
  Fonts::resetAtlas();
}

// A vertical gradient like the game's text effect: bottom colour at the lowest vertex,
// top colour at the highest.
class Gradient : public UiMeshModifier {
 public:
  Color32 top{255, 255, 255, 255}, bottom{0, 0, 0, 255};
  int runs = 0;
  void modifyMesh(std::vector<UiVertex>& v) override {
    ++runs;
    float lo = 1e9f, hi = -1e9f;
    for (auto& x : v) {
      lo = std::min(lo, x.position.y);
      hi = std::max(hi, x.position.y);
    }
    for (auto& x : v) {
      const float t = hi > lo ? (x.position.y - lo) / (hi - lo) : 0.f;
      x.color = Color32::fromFloat(bottom.toFloat() + (top.toFloat() - bottom.toFloat()) * t);
    }
  }
};

class UiText : public uitest::UiFixture {};

TEST_F(UiText, MeshModifiersRecolourEveryRebuild) {
  Canvas* c = canvas(root(), "ui");
  Node* n = c->node().createChild("label");
  n->addComponent<RectTransform>()->setSizeDelta(Vec2(300.f, 60.f));
  auto* text = n->addComponent<Text>();
  text->setText("GET x100");
  text->setColor(Vec4(1.f, 0.f, 0.f, 1.f));
  auto* grad = n->addComponent<Gradient>();
  const auto& mesh = text->mesh(1.f);
  ASSERT_FALSE(mesh.empty());
  std::set<int> reds;
  bool sawBlack = false;
  for (const auto& v : mesh) {
    reds.insert(v.color.r);
    sawBlack |= v.color.r == 0 && v.color.g == 0;
  }
  EXPECT_TRUE(sawBlack);
  EXPECT_GT(reds.size(), 2u);
  const int runs = grad->runs;
  text->mesh(1.f);
  EXPECT_EQ(grad->runs, runs);  // nothing changed: no rebuild
  text->setText("LEVEL UP!");
  text->mesh(1.f);
  EXPECT_EQ(grad->runs, runs + 1);
  grad->setEnabled(false);
  for (const auto& v : text->mesh(1.f)) EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
}

// What a text's mesh puts on screen over a plain background, in a frame of w x h pixels whose
// bottom-left corner is at `origin` (units): its quads drawn in order at `scale` pixels per
// unit, each texel of the glyph atlas (white, coverage in alpha) times the vertex colour,
// blended over.
Bitmap Draw(const std::vector<UiVertex>& mesh, float scale, const Vec4& background, Vec2 origin, int w, int h) {
  Bitmap out(w, h, background);
  const Bitmap& atlas = Fonts::atlas();
  for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
    const UiVertex &tl = mesh[q], &br = mesh[q + 2];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Pixel centre in units; rows go down the screen.
        const Vec2 p = origin + Vec2((x + 0.5f) / scale, (h - y - 0.5f) / scale);
        if (p.x < tl.position.x || p.x >= br.position.x || p.y > tl.position.y || p.y <= br.position.y) continue;
        const float u = tl.uv.x + (br.uv.x - tl.uv.x) * (p.x - tl.position.x) / (br.position.x - tl.position.x);
        const float v = tl.uv.y + (br.uv.y - tl.uv.y) * (tl.position.y - p.y) / (tl.position.y - br.position.y);
        const Vec4 src = atlas.pixel(static_cast<int>(u * atlas.width()), static_cast<int>(v * atlas.height())) * tl.color.toFloat();
        const Vec4 dst = out.pixel(x, y);
        out.setPixel(x, y, Vec4(Vec3(src) * src.w + Vec3(dst) * (1.f - src.w), 1.f));
      }
  }
  return out;
}

float Luma(const Vec4& c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; }

TEST_F(UiText, AnOutlinedLabelReadsOverABrightBackground) {
  Canvas* c = canvas(root(), "ui");
  Node* n = c->node().createChild("label");
  n->addComponent<RectTransform>()->setSizeDelta(Vec2(200.f, 40.f));
  auto* text = n->addComponent<Text>();
  text->setFontSize(16.f);
  text->setFontStyle(FontStyle::Bold);
  text->setText("Office Clerk");
  text->setColor(Vec4(0.95f, 0.93f, 0.9f, 1.f));
  const float scale = 1280.f / 768.f;
  const Vec4 sky(0.93f, 0.9f, 0.86f, 1.f);  // a pale wall or a dawn sky
  auto darkShare = [&](const Bitmap& b) {
    int dark = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) dark += Luma(b.pixel(x, y)) < Luma(sky) - 0.4f;
    return static_cast<float>(dark) / static_cast<float>(b.width() * b.height());
  };
  const std::vector<UiVertex> plain = text->mesh(scale);
  text->setOutline(Vec4(0.03f, 0.035f, 0.045f, 0.85f), 1.5f);
  const std::vector<UiVertex> edged = text->mesh(scale);
  ASSERT_EQ(edged.size(), plain.size() * 9) << "eight copies round each glyph, then the glyph";
  // One frame round the edged label for every picture.
  Vec2 lo(1e9f), hi(-1e9f);
  for (const UiVertex& v : edged) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  const Vec2 origin = lo - Vec2(4.f / scale);
  const int w = static_cast<int>((hi.x - lo.x) * scale) + 8, h = static_cast<int>((hi.y - lo.y) * scale) + 8;

  const Bitmap bare = Draw(plain, scale, sky, origin, w, h);
  EXPECT_LT(darkShare(bare), 0.001f) << "a pale label on a pale ground has nothing to read by";
  // The glyphs come last, unchanged: drawn on top of their edge.
  for (size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(edged[plain.size() * 8 + i].position, plain[i].position);
    ASSERT_EQ(edged[plain.size() * 8 + i].color, plain[i].color);
  }
  const Bitmap shown = Draw(edged, scale, sky, origin, w, h);
  EXPECT_GT(darkShare(shown), 0.05f) << "the letters are ringed in dark";
  // Where a glyph covers a pixel fully it shows in its own colour, not the edge's.
  const Bitmap lettersOnly = Draw(plain, scale, Vec4(0.f, 0.f, 0.f, 1.f), origin, w, h);
  int inside = 0, bright = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (Luma(lettersOnly.pixel(x, y)) > 0.9f) {
        ++inside;
        bright += Luma(shown.pixel(x, y)) > 0.85f;
      }
  ASSERT_GT(inside, 20);
  EXPECT_EQ(bright, inside);
  // The edge is whole screen pixels wide, at least one however small the screen.
  auto edgePixels = [&](float at) {
    const std::vector<UiVertex>& m = text->mesh(at);
    const size_t glyphs = m.size() / 9;
    float shift = 0.f;
    for (size_t i = 0; i < glyphs; ++i) shift = std::max(shift, std::abs(m[i].position.x - m[8 * glyphs + i].position.x));
    return shift * at;
  };
  EXPECT_NEAR(edgePixels(scale), 3.f, 0.01f) << "1.5 units at 1.67 pixels each, to whole pixels";
  EXPECT_NEAR(edgePixels(0.5f), 1.f, 0.01f) << "0.75 of a pixel is drawn as one";

  // Fading the label fades its edge with it.
  text->setColor(Vec4(0.95f, 0.93f, 0.9f, 0.5f));
  const std::vector<UiVertex>& faded = text->mesh(scale);
  for (size_t i = 0; i < plain.size() * 8; ++i) ASSERT_NEAR(faded[i].color.a, 0.85f * 0.5f * 255.f, 1.5f);
  text->setOutline(Vec4(0.f), 0.f);
  EXPECT_EQ(text->mesh(scale).size(), plain.size());
}

TEST_F(UiText, PreferredSizeFollowsTheText) {
  Canvas* c = canvas(root(), "ui");
  Node* n = c->node().createChild("label");
  n->addComponent<RectTransform>()->setSizeDelta(Vec2(50.f, 20.f));
  auto* text = n->addComponent<Text>();
  text->setFontSize(30.f);
  text->setText("MISSION 12");
  const Vec2 p = text->preferredSize();
  EXPECT_GT(p.x, 100.f);
  EXPECT_GT(p.y, 60.f);  // wraps at the 50-unit width: several lines
  text->setWrap(false);
  EXPECT_LT(text->preferredSize().y, 45.f);
}

}  // namespace
