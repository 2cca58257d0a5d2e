#include <gtest/gtest.h>

#include <set>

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
