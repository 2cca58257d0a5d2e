#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteAtlases.h"

using namespace engine;

namespace {

TEST(Painter, ShapesCoverTheirInsideWithSoftEdges) {
  Bitmap bm(64, 64);
  Painter p(bm);
  p.fillCircle(Vec2(32.f), 20.3f, Paint::solid(Vec4(1.f, 0.f, 0.f, 1.f)));
  EXPECT_EQ(bm.pixel(32, 32), Vec4(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(bm.pixel(2, 2).w, 0.f);
  // A pixel the edge passes through is partly covered.
  bool partial = false;
  for (int x = 0; x < 64; ++x) {
    const float a = bm.pixel(x, 32).w;
    partial |= a > 0.05f && a < 0.95f;
  }
  EXPECT_TRUE(partial);

  Bitmap panel(100, 60);
  Painter q(panel);
  q.fillRoundedRect(Vec2(0.f), Vec2(100.f, 60.f), 12.f, Paint::solid(Vec4(0.05f, 0.05f, 0.05f, 0.85f)));
  q.strokeRoundedRect(Vec2(0.f), Vec2(100.f, 60.f), 12.f, 2.f, Paint::solid(Vec4(1.f)));
  EXPECT_EQ(panel.pixel(0, 0).w, 0.f);               // the rounded corner is cut
  EXPECT_NEAR(panel.pixel(50, 30).w, 0.85f, 0.01f);  // translucent middle
  EXPECT_NEAR(panel.pixel(50, 0).x, 1.f, 0.01f);     // light border along the top
  EXPECT_GT(panel.pixel(50, 0).w, 0.95f);

  // Erase cuts a hole; a polygon and a star fill their insides.
  q.setBlend(Painter::Blend::Erase);
  q.fillCircle(Vec2(50.f, 30.f), 5.f, Paint::solid(Vec4(1.f)));
  EXPECT_EQ(panel.pixel(50, 30).w, 0.f);
  Bitmap shapes(40, 40);
  Painter r(shapes);
  r.fillPolygon({{5.f, 5.f}, {35.f, 5.f}, {5.f, 35.f}}, Paint::solid(Vec4(1.f)));
  EXPECT_GT(shapes.pixel(8, 8).w, 0.99f);
  EXPECT_EQ(shapes.pixel(30, 30).w, 0.f);
  Bitmap star(40, 40);
  Painter(star).fillStar(Vec2(20.f), 18.f, 8.f, 5, Paint::solid(Vec4(1.f)));
  EXPECT_GT(star.pixel(20, 4).w, 0.9f);  // the top tip
  EXPECT_EQ(star.pixel(20, 36).w, 0.f);  // between the two lower tips
  EXPECT_GT(star.pixel(20, 20).w, 0.99f);
}

TEST(Painter, GradientsRunBetweenTheirPoints) {
  const Paint lin = Paint::linear(Vec2(0.f, 0.f), Vec4(0.f), Vec2(0.f, 10.f), Vec4(1.f));
  EXPECT_EQ(lin.at(Vec2(3.f, -5.f)), Vec4(0.f));
  EXPECT_EQ(lin.at(Vec2(3.f, 5.f)), Vec4(0.5f));
  EXPECT_EQ(lin.at(Vec2(3.f, 50.f)), Vec4(1.f));
  const Paint rad = Paint::radial(Vec2(0.f), 4.f, Vec4(1.f), Vec4(0.f));
  EXPECT_EQ(rad.at(Vec2(0.f, 2.f)), Vec4(0.5f));
}

TEST(SpriteAtlas, PacksWithoutOverlapAndFindsByName) {
  SpriteAtlases::clear();
  SpriteAtlas& atlas = SpriteAtlases::create("UiCommonAtlas");
  for (int i = 0; i < 30; ++i) {
    Bitmap img(10 + i * 3, 8 + (i * 7) % 40, Vec4(static_cast<float>(i) / 30.f, 0.f, 0.f, 1.f));
    atlas.add("s" + std::to_string(i), std::move(img));
  }
  atlas.add("panel", Bitmap(48, 48, Vec4(1.f)), Vec4(12.f));
  ASSERT_TRUE(atlas.pack());
  std::vector<const Sprite*> all;
  for (int i = 0; i < 30; ++i) all.push_back(atlas.find("s" + std::to_string(i)));
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_NE(all[i], nullptr);
    EXPECT_EQ(all[i]->width, 10 + static_cast<int>(i) * 3);
    // Its pixels are its image's.
    EXPECT_NEAR(atlas.page().pixel(all[i]->x + 1, all[i]->y + 1).x, static_cast<float>(i) / 30.f, 0.01f);
    // The padding repeats the edge.
    EXPECT_EQ(atlas.page().pixel(all[i]->x - 1, all[i]->y), atlas.page().pixel(all[i]->x, all[i]->y));
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Sprite* a = all[i];
      const Sprite* b = all[j];
      const bool apart = a->x + a->width <= b->x || b->x + b->width <= a->x || a->y + a->height <= b->y || b->y + b->height <= a->y;
      EXPECT_TRUE(apart) << a->name << " overlaps " << b->name;
    }
  }
  const Sprite* s = SpriteAtlases::findSprite("UiCommonAtlas/s3");
  ASSERT_EQ(s, all[3]);
  EXPECT_FLOAT_EQ(s->uv.x, static_cast<float>(s->x) / atlas.page().width());
  EXPECT_EQ(SpriteAtlases::findSprite("UiCommonAtlas", "missing"), nullptr);
  EXPECT_EQ(SpriteAtlases::findSprite("NoAtlas", "s3"), nullptr);
  EXPECT_EQ(atlas.find("panel")->border, Vec4(12.f));

  SpriteAtlas& tooBig = SpriteAtlases::create("TooBig");
  tooBig.add("huge", Bitmap(300, 300));
  EXPECT_FALSE(tooBig.pack(256));
  SpriteAtlases::clear();
}

// A copy of a bitmap kept up to date the way the UI renderer keeps a texture: only the rows
// the bitmap says changed since the copy's version are copied again.
struct RowCopy {
  std::vector<uint8_t> bytes;
  uint64_t version = 0;
  int rowsCopied = 0;
  void sync(const Bitmap& b) {
    const Bitmap::Rows rows = b.changedSince(version);
    const size_t rowBytes = static_cast<size_t>(b.width()) * b.channels();
    bytes.resize(rowBytes * b.height());
    for (int y = rows.y0; y < rows.y1; ++y) std::copy_n(b.row(y), rowBytes, bytes.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    rowsCopied += rows.y1 - rows.y0;
    version = b.version();
    b.settle();
  }
  bool matches(const Bitmap& b) const { return std::equal(bytes.begin(), bytes.end(), b.data()); }
};

// A coverage bitmap (the glyph atlas) keeps a byte a pixel and reads as white with it for
// alpha. Copies kept by changed rows stay equal to the image whatever writes it, and one that
// caught up copies only the rows written since; one that missed a catch-up copies it whole.
TEST(Bitmap, CoverageReadsWhiteAndCopiesFollowByChangedRows) {
  Bitmap atlas = Bitmap::coverage(64, 32);
  EXPECT_EQ(atlas.channels(), 1);
  EXPECT_EQ(atlas.pixel(5, 5), Vec4(1.f, 1.f, 1.f, 0.f));
  RowCopy often, seldom;
  often.sync(atlas);
  seldom.sync(atlas);
  EXPECT_TRUE(often.matches(atlas));

  const Bitmap glyph(6, 4, Vec4(1.f, 1.f, 1.f, 0.6f));
  struct Write {
    const char* what;
    std::function<void(Bitmap&)> write;
    int rows;  // rows the copy that caught up copies again
  };
  const Write writes[] = {
      {"two glyphs' rows written and named",
       [](Bitmap& b) {
         std::fill_n(b.row(10) + 3, 5, uint8_t{200});
         std::fill_n(b.row(12) + 3, 5, uint8_t{90});
         b.touchRows(10, 13);
         std::fill_n(b.row(21) + 30, 2, uint8_t{255});
         b.touchRows(20, 22);
       },
       12},
      {"a pixel", [](Bitmap& b) { b.setPixel(40, 30, Vec4(0.2f)); }, 1},
      {"an RGBA image blitted", [&](Bitmap& b) { b.blit(glyph, 20, 2); }, 4},
      {"a blit clipped at the bottom", [&](Bitmap& b) { b.blit(glyph, 60, 30); }, 2},
      {"the whole image", [](Bitmap& b) { b.fill(Vec4(0.f, 0.f, 0.f, 0.1f)); }, 32},
  };
  for (const Write& w : writes) {
    const int before = often.rowsCopied;
    w.write(atlas);
    EXPECT_FALSE(often.matches(atlas)) << w.what << " changed nothing";
    often.sync(atlas);
    EXPECT_TRUE(often.matches(atlas)) << w.what;
    EXPECT_EQ(often.rowsCopied - before, w.rows) << w.what;
  }
  EXPECT_NEAR(atlas.pixel(0, 0).w, 0.1f, 0.01f);
  EXPECT_EQ(Vec3(atlas.pixel(0, 0)), Vec3(1.f));
  // Nothing written since: nothing copied.
  const int settled = often.rowsCopied;
  often.sync(atlas);
  EXPECT_EQ(often.rowsCopied, settled);
  // The copy that missed the catch-ups takes the whole image.
  seldom.sync(atlas);
  EXPECT_TRUE(seldom.matches(atlas));
  EXPECT_EQ(seldom.rowsCopied, 64);
}

class UiImage : public uitest::UiFixture {};

TEST_F(UiImage, FillsSlicesAndNativeSize) {
  SpriteAtlases::clear();
  SpriteAtlas& atlas = SpriteAtlases::create("Test");
  atlas.add("heart", Bitmap(40, 30, Vec4(1.f)));
  atlas.add("panel", Bitmap(32, 32, Vec4(1.f)), Vec4(8.f));
  ASSERT_TRUE(atlas.pack());
  Canvas* c = canvas(root(), "ui");
  Image* img = image(c->node(), "img", Vec2(0.f), Vec2(100.f));
  img->setSprite("Test", "heart");
  img->setNativeSize();
  EXPECT_EQ(img->rect().size(), Vec2(40.f, 30.f));
  EXPECT_EQ(img->texture(), &atlas.page());

  auto area = [](const std::vector<UiVertex>& m) {
    float a = 0.f;
    for (size_t q = 0; q + 3 < m.size(); q += 4) {
      // Shoelace over the quad.
      for (int k = 0; k < 4; ++k) {
        const Vec2 p = m[q + k].position, n = m[q + (k + 1) % 4].position;
        a += (p.x * n.y - n.x * p.y) * 0.5f;
      }
    }
    return std::abs(a);
  };
  img->setType(Image::Type::Filled);
  for (auto method : {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360}) {
    img->setFillMethod(method);
    for (float f : {0.f, 0.25f, 0.5f, 1.f}) {
      img->setFillAmount(f);
      EXPECT_NEAR(area(img->mesh(1.f)), 1200.f * f, 1.f) << static_cast<int>(method) << " fill " << f;
    }
  }
  // Horizontal from the right keeps the right edge.
  img->setFillMethod(Image::FillMethod::Horizontal);
  img->setFillOrigin(1);
  img->setFillAmount(0.5f);
  float minX = 1e9f;
  for (const auto& v : img->mesh(1.f)) minX = std::min(minX, v.position.x);
  EXPECT_NEAR(minX, 0.f, 1e-4f);

  // A sliced panel: nine quads, corners keep their 8 units.
  Image* panel = image(c->node(), "panel", Vec2(0.f), Vec2(200.f, 100.f));
  panel->setSprite("Test", "panel");
  panel->setType(Image::Type::Sliced);
  const auto& m = panel->mesh(1.f);
  ASSERT_EQ(m.size(), 36u);
  EXPECT_EQ(m[0].position, Vec2(-100.f, -42.f));  // bottom-left corner quad: top-left vertex
  EXPECT_EQ(m[1].position, Vec2(-92.f, -42.f));
  // No atlas: a plain rectangle; a missing sprite name does the same.
  panel->setSprite("Test", "nothing");
  EXPECT_EQ(panel->mesh(1.f).size(), 4u);
  EXPECT_EQ(panel->texture(), nullptr);
  SpriteAtlases::clear();
}

}  // namespace
