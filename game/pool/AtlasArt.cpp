/*
 * Paints every sprite from shapes at run time, so no image files are read; only the ids in the gun
 * and zombie tables come from disk. Build registers an atlas, hands it to the builder for its
 * type, then packs it. Each builder paints on transparent canvases and adds them under the names
 * that AtlasManager::GetSprite later looks up, so renaming a sprite here breaks its lookup. The
 * shape helpers keep no state and draw on the painter they are given, in call order, with later
 * shapes covering earlier ones.
 */
#include "game/pool/AtlasArt.h"

#include "engine/render/Palette.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Painter.h"
#include "engine/ui/SpriteAtlases.h"

namespace {

using engine::Bitmap;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using engine::Vec4;

// The game's one accent, and its shadowed side.
const Vec4 kAmber = engine::Palette::accent("amber");
// The channels are scaled unequally, blue most, so the shadow turns towards brown instead of plain
// dark yellow.
const Vec4 kAmberDark{kAmber.x * 0.72f, kAmber.y * 0.61f, kAmber.z * 0.17f, 1.f};
const Vec4 kGreen{0.35f, 0.85f, 0.4f, 1.f};
const Vec4 kRed{0.9f, 0.22f, 0.2f, 1.f};
const Vec4 kBlue{0.3f, 0.6f, 1.f, 1.f};
const Vec4 kPurple{0.68f, 0.42f, 1.f, 1.f};
const Vec4 kLight{0.92f, 0.92f, 0.9f, 1.f};
const Vec4 kSteel{0.55f, 0.58f, 0.62f, 1.f};
const Vec4 kDark{0.08f, 0.08f, 0.09f, 1.f};

Paint solid(const Vec4& c) { return Paint::solid(c); }

// First-column ids of a packaged table (header row skipped).
std::vector<int> tableIds(const std::string& table) {
  std::vector<int> ids;
  // With no engine instance the path comes from the build-time macro, so the tables can still be
  // found.
  const std::string dir = engine::Engine::instance() ? engine::Engine::instance()->contentDir() : HIGHGROUND_CONTENT_DIR;
  std::ifstream in(dir + "/Form/" + table + ".txt");
  std::string line;
  // Drops the header row before the loop. If the file did not open, this read and the loop's first
  // read both fail and the list stays empty, so the atlas simply gets no sprites for that table.
  std::getline(in, line);
  while (std::getline(in, line)) {
    // atoi stops at the first character that is not part of a number, so a row starting "103" and
    // then a tab gives 103. Blank or text rows give 0 and are dropped by the check below.
    const int id = std::atoi(line.c_str());
    if (id > 0) ids.push_back(id);
  }
  return ids;
}

void coin(Painter& p, Vec2 c, float r) {
  // The gradient's centre sits 0.3 r up and to the left of the coin's, which puts the highlight
  // there and lets the shade deepen towards the lower right rim.
  p.fillCircle(c, r, Paint::radial(c - Vec2(r * 0.3f), r * 1.3f, Vec4(1.f, 0.9f, 0.45f, 1.f), kAmberDark));
  p.strokeCircle(c, r * 0.72f, r * 0.1f, solid(Vec4(1.f, 0.85f, 0.3f, 1.f)));
}

void gem(Painter& p, Vec2 c, float r, const Vec4& col) {
  // Five points, clockwise from the left corner: the flat top lies at -0.8 r, the widest line at
  // -0.3 r and the tip at +r. The white line drawn last follows that widest line.
  const std::vector<Vec2> outline = {c + Vec2(-r, -r * 0.3f), c + Vec2(-r * 0.55f, -r * 0.8f), c + Vec2(r * 0.55f, -r * 0.8f),
                                     c + Vec2(r, -r * 0.3f), c + Vec2(0.f, r)};
  p.fillPolygon(outline, Paint::linear(c - Vec2(0, r), Vec4(col.x + 0.3f, col.y + 0.3f, col.z + 0.3f, 1.f), c + Vec2(0, r), col));
  p.line(c + Vec2(-r, -r * 0.3f), c + Vec2(r, -r * 0.3f), r * 0.06f, solid(Vec4(1, 1, 1, 0.6f)));
}

void skull(Painter& p, Vec2 c, float r, const Vec4& col) {
  p.fillCircle(c - Vec2(0, r * 0.15f), r * 0.75f, solid(col));
  p.fillRoundedRect(c + Vec2(-r * 0.4f, r * 0.2f), c + Vec2(r * 0.4f, r * 0.8f), r * 0.15f, solid(col));
  // Eyes and the gap in the teeth are cut out, not painted, so whatever lies behind the sprite
  // shows through. This has to follow the head and jaw, and it would also cut anything else
  // already painted there.
  p.setBlend(Painter::Blend::Erase);
  p.fillCircle(c + Vec2(-r * 0.3f, -r * 0.1f), r * 0.18f, solid(Vec4(1)));
  p.fillCircle(c + Vec2(r * 0.3f, -r * 0.1f), r * 0.18f, solid(Vec4(1)));
  p.fillRect(c + Vec2(-r * 0.05f, r * 0.45f), c + Vec2(r * 0.05f, r * 0.8f), solid(Vec4(1)));
  // The painter belongs to the caller, so the normal blend is restored; otherwise its next shapes
  // would erase too.
  p.setBlend(Painter::Blend::Over);
}

void crosshair(Painter& p, Vec2 c, float r, float w, const Vec4& col, int style) {
  p.strokeCircle(c, r * 0.7f, w, solid(col));
  // Style 2 opens the centre: with r = 56 the arms stop 19.6 pixels from the middle instead of
  // 8.4. Style 1 leaves out the dot, style 3 adds an inner ring, and style 0 is the plain form
  // with the dot.
  const float gap = style == 2 ? r * 0.35f : r * 0.15f;
  p.line(c + Vec2(-r, 0), c + Vec2(-gap, 0), w, solid(col));
  p.line(c + Vec2(gap, 0), c + Vec2(r, 0), w, solid(col));
  p.line(c + Vec2(0, -r), c + Vec2(0, -gap), w, solid(col));
  p.line(c + Vec2(0, gap), c + Vec2(0, r), w, solid(col));
  if (style != 1) p.fillCircle(c, w * 0.9f, solid(kRed));
  if (style == 3) p.strokeCircle(c, r * 0.35f, w * 0.6f, solid(col));
}

// A side view of a gun by kind: 1 sniper, 2 rocket launcher, 3 assault rifle.
void gun(Painter& p, float w, float h, int id, const Vec4& body) {
  // Integer division takes the hundreds digit as the kind, so 103 gives 1. Anything other than 1
  // or 2 falls through to the rifle shape.
  const int kind = id / 100;
  // Every coordinate is a fraction of w and h, so one routine serves both the 256 by 96 icon and
  // the 480 by 180 splash. Both sizes are 8:3, which keeps the proportions equal.
  const float y = h * 0.5f;
  const Vec4 metal = kSteel;
  if (kind == 2) {
    p.fillRoundedRect({w * 0.05f, y - h * 0.16f}, {w * 0.95f, y + h * 0.12f}, h * 0.1f, solid(body));
    p.fillRect({w * 0.02f, y - h * 0.2f}, {w * 0.1f, y + h * 0.16f}, solid(metal));
    p.fillRect({w * 0.4f, y + h * 0.1f}, {w * 0.48f, y + h * 0.4f}, solid(metal));
    p.fillRect({w * 0.56f, y - h * 0.3f}, {w * 0.7f, y - h * 0.16f}, solid(metal));
    return;
  }
  const float len = kind == 1 ? 0.97f : 0.85f;
  const float thick = (id == 103 ? 0.09f : 0.06f);
  // Drawn before the receiver, which covers the barrel's rear end between 0.45 w and 0.55 w.
  p.fillRect({w * 0.45f, y - h * thick}, {w * len, y + h * thick * 0.4f}, solid(metal));            // barrel
  p.fillRoundedRect({w * 0.2f, y - h * 0.14f}, {w * 0.55f, y + h * 0.1f}, h * 0.04f, solid(body));  // receiver
  p.fillPolygon({{w * 0.02f, y - h * 0.06f}, {w * 0.22f, y - h * 0.12f}, {w * 0.22f, y + h * 0.08f}, {w * 0.05f, y + h * 0.28f}},
                solid(body));  // stock
  p.fillPolygon({{w * 0.3f, y + h * 0.08f}, {w * 0.36f, y + h * 0.08f}, {w * 0.33f, y + h * 0.34f}, {w * 0.27f, y + h * 0.34f}},
                solid(metal));  // grip
  // Only the sniper kind carries a scope; the rifle gets a magazine and a handle in its place.
  if (kind == 1) {
    p.fillRoundedRect({w * 0.28f, y - h * 0.3f}, {w * 0.52f, y - h * 0.18f}, h * 0.05f, solid(kDark));  // scope
    p.fillCircle({w * 0.52f, y - h * 0.24f}, h * 0.07f, solid(Vec4(0.3f, 0.5f, 0.7f, 1.f)));
  } else {
    p.fillPolygon({{w * 0.4f, y + h * 0.08f}, {w * 0.47f, y + h * 0.08f}, {w * 0.5f, y + h * 0.4f}, {w * 0.43f, y + h * 0.42f}},
                  solid(kDark));                                                      // magazine
    p.fillRect({w * 0.3f, y - h * 0.22f}, {w * 0.45f, y - h * 0.14f}, solid(metal));  // carry handle
  }
}

Bitmap canvas(int w, int h) { return Bitmap(w, h, Vec4(0.f)); }

// Lays src over dst with its top-left corner at (x, y), blending by src's alpha.
void over(Bitmap& dst, const Bitmap& src, int x, int y) {
  // Colours are stored without alpha multiplied in, so each is weighted by its alpha and the sum
  // divided by the result's alpha. With both alphas at 0.5 the result has alpha 0.75, made of 0.5
  // parts source and 0.25 parts destination. This loop does no clipping of its own, so the caller
  // places src inside dst.
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) {
      const Vec4 s = src.pixel(sx, sy);
      // Clear source pixels leave dst as it is. The skip also keeps the division below from
      // meeting a zero alpha where both pixels are clear.
      if (s.w <= 0.f) continue;
      const Vec4 d = dst.pixel(x + sx, y + sy);
      const float a = s.w + d.w * (1.f - s.w);
      const engine::Vec3 rgb = (engine::Vec3(s) * s.w + engine::Vec3(d) * d.w * (1.f - s.w)) / a;
      dst.setPixel(x + sx, y + sy, Vec4(rgb, a));
    }
}

void buildWeaponIcon(engine::SpriteAtlas& a) {
  for (int id : tableIds("DtGuns")) {
    // Launchers share one olive tone. For other guns the last digit raises the red: 103 gets 0.22
    // + 0.15 = 0.37.
    const Vec4 body = id / 100 == 2 ? Vec4(0.3f, 0.36f, 0.22f, 1.f) : Vec4(0.22f + 0.05f * (id % 10), 0.2f, 0.18f, 1.f);
    Bitmap icon = canvas(256, 96);
    {
      Painter p(icon);
      gun(p, 256, 96, id, body);
    }
    a.add(std::to_string(id), std::move(icon));
    Bitmap splash = canvas(512, 256);
    {
      Painter p(splash);
      // A soft amber glow behind the gun, wider than tall, faded out before the picture's edges.
      for (float x : {150.f, 256.f, 362.f})
        p.fillCircle({x, 128}, 124, Paint::radial({x, 128}, 124, Vec4(1.f, 0.75f, 0.2f, 0.3f), Vec4(1.f, 0.75f, 0.2f, 0.f)));
    }
    // gun() always draws from the canvas origin, so the large picture gets its own bitmap and is
    // then laid over the glow.
    Bitmap big = canvas(480, 180);
    {
      Painter g(big);
      gun(g, 480, 180, id, body);
    }
    // Centres the picture: (512 - 480) / 2 = 16 and (256 - 180) / 2 = 38.
    over(splash, big, 16, 38);
    // Each gun thus yields two sprites, for example "103" for the icon and "get103" for the
    // splash.
    a.add("get" + std::to_string(id), std::move(splash));
  }
}

void buildUiWeapon(engine::SpriteAtlas& a) {
  // Runs the given drawing on a fresh 64 by 64 canvas and files it under the name, which is the
  // lookup key, so capitals and spaces in it matter.
  auto icon = [&](const std::string& name, auto draw) {
    Bitmap b = canvas(64, 64);
    Painter p(b);
    draw(p);
    a.add(name, std::move(b));
  };
  icon("DAMAGE", [](Painter& p) { p.fillStar({32, 32}, 28, 12, 8, solid(kRed)); });
  icon("MAGAZINE", [](Painter& p) {
    for (int i = 0; i < 3; ++i) {
      const float x = 14.f + i * 14.f;
      p.fillRoundedRect({x, 18}, {x + 9, 54}, 3, solid(kAmber));
      p.fillCircle({x + 4.5f, 18}, 4.5f, solid(kAmberDark));
    }
  });
  icon("FIRE RATE", [](Painter& p) {
    for (int i = 0; i < 3; ++i)
      p.fillPolygon({{10.f + i * 15, 12}, {26.f + i * 15, 32}, {10.f + i * 15, 52}, {16.f + i * 15, 32}}, solid(kAmber));
  });
  icon("RELOAD SPEED", [](Painter& p) {
    p.strokeCircle({32, 32}, 20, 6, solid(kGreen));
    // Wipes the ring's upper right part to make it an open arc. The arrowhead is painted after the
    // blend is restored, because it sits partly in the wiped area.
    p.setBlend(Painter::Blend::Erase);
    p.fillRect({32, 4}, {60, 30}, solid(Vec4(1)));
    p.setBlend(Painter::Blend::Over);
    p.fillPolygon({{44, 4}, {58, 16}, {40, 22}}, solid(kGreen));
  });
  icon("STABILITY", [](Painter& p) { crosshair(p, {32, 32}, 26, 4, kLight, 0); });
  icon("ZOOM-IN SPEED", [](Painter& p) {
    p.strokeCircle({27, 27}, 16, 5, solid(kLight));
    p.line({39, 39}, {56, 56}, 8, solid(kLight));
    p.line({20, 27}, {34, 27}, 4, solid(kAmber));
    p.line({27, 20}, {27, 34}, 4, solid(kAmber));
  });
  for (int id : tableIds("DtGuns")) {
    // Only sniper ids get the three part icons. The pictures are the same for every gun; the id
    // appears only in the name, such as "103_100".
    if (id / 100 != 1) continue;
    icon(std::to_string(id) + "_100", [](Painter& p) {
      // A box magazine, a round showing at its lips.
      p.fillRoundedRect({27, 4}, {37, 16}, 4, solid(kAmber));
      p.fillPolygon({{20, 12}, {42, 12}, {48, 58}, {26, 58}}, solid(kSteel));
      // The magazine's sides lean 6 pixels over 46 of height, about 0.13 per pixel, so each groove
      // is shifted by the same slope. At y = 34 the shift is 22 * 0.13 = 2.86.
      for (float y : {24.f, 34.f, 44.f}) p.line({22.f + (y - 12.f) * 0.13f, y}, {44.f + (y - 12.f) * 0.13f, y}, 2, solid(kDark));
    });
    icon(std::to_string(id) + "_101", [](Painter& p) {
      p.fillRoundedRect({6, 24}, {58, 40}, 7, solid(kDark));
      p.strokeRoundedRect({6, 24}, {58, 40}, 7, 2, solid(kSteel));
    });
    icon(std::to_string(id) + "_102", [](Painter& p) {
      p.fillRoundedRect({8, 24}, {56, 40}, 6, solid(kDark));
      p.fillCircle({54, 32}, 10, solid(Vec4(0.3f, 0.5f, 0.7f, 1.f)));
    });
  }
}

void buildShop(engine::SpriteAtlas& a) {
  auto frame = [&](const std::string& name, const Vec4& col) {
    Bitmap b = canvas(192, 240);
    Painter p(b);
    p.fillRoundedRect({2, 2}, {190, 238}, 18, solid(Vec4(0.08f, 0.08f, 0.09f, 0.85f)));
    p.strokeRoundedRect({2, 2}, {190, 238}, 18, 5, solid(col));
    // The 24 pixel border contains the 2 pixel inset plus the 18 pixel corner radius, so the
    // rounded corners lie wholly within it.
    a.add(name, std::move(b), Vec4(24.f));
  };
  frame("shop_frame_yellow", kAmber);
  frame("shop_frame_purple", kPurple);
  for (int i = 0; i < 8; ++i) {
    Bitmap g = canvas(128, 128), m = canvas(128, 128);
    Painter pg(g), pm(m);
    const int n = 1 + i;
    for (int k = 0; k < n; ++k) {
      // Stacks pieces three to a row from the bottom up, and the 26 pixel step is less than a
      // piece's 40 pixel width, so they overlap. Piece k = 4 is in the middle column of the second
      // row, at (64, 62). Sprite i holds i + 1 pieces, up to eight in three rows.
      const float x = 64.f + (k % 3 - 1) * 26.f, y = 84.f - (k / 3) * 22.f;
      coin(pg, {x, y}, 20.f);
      gem(pm, {x, y}, 20.f, kPurple);
    }
    a.add("shop_img_gold_" + std::to_string(i), std::move(g));
    a.add("shop_img_gem_" + std::to_string(i), std::move(m));
  }
}

void buildUiCommon(engine::SpriteAtlas& a) {
  // The border defaults to zero; of the sprites here only the level bars pass one.
  auto icon = [&](const std::string& name, int w, int h, auto draw, Vec4 border = Vec4(0.f)) {
    Bitmap b = canvas(w, h);
    Painter p(b);
    draw(p);
    a.add(name, std::move(b), border);
  };
  icon("top_status_icon_gold", 64, 64, [](Painter& p) { coin(p, {32, 32}, 28); });
  icon("top_status_icon_gem", 64, 64, [](Painter& p) { gem(p, {32, 32}, 28, kPurple); });
  icon("btn_icon_ad", 64, 64, [](Painter& p) {
    p.fillRoundedRect({4, 10}, {60, 54}, 10, solid(kGreen));
    p.fillPolygon({{26, 20}, {44, 32}, {26, 44}}, solid(kLight));
  });
  // The 8 pixel border at the left and right equals the corner radius, so each round end falls
  // inside it.
  auto bar = [&](const char* name, const Vec4& col) {
    icon(
        name, 64, 16,
        [col](Painter& p) {
          p.fillRoundedRect({0, 0}, {64, 16}, 8, Paint::linear({0, 0}, col, {0, 16}, col * 0.7f));
        },
        Vec4(8.f, 0.f, 8.f, 0.f));
  };
  bar("character_lv_bar_blue", kBlue);
  bar("character_lv_bar_green", kGreen);
  icon("ObjIconZombie", 64, 64, [](Painter& p) { skull(p, {32, 30}, 26, kGreen); });
  icon("ObjIconShootHead", 64, 64, [](Painter& p) {
    p.fillCircle({32, 32}, 16, solid(kLight));
    crosshair(p, {32, 32}, 28, 4, kRed, 1);
  });
  icon("ObjIconOther", 64, 64, [](Painter& p) { p.fillCircle({32, 32}, 22, solid(kSteel)); });
  icon("ObjIconRefuge", 64, 64, [](Painter& p) {
    p.fillCircle({32, 16}, 10, solid(kBlue));
    p.fillRoundedRect({18, 28}, {46, 60}, 10, solid(kBlue));
  });
  icon("ObjIconAlarm", 64, 64, [](Painter& p) {
    p.fillPolygon({{14, 48}, {18, 22}, {32, 10}, {46, 22}, {50, 48}}, solid(kAmber));
    p.fillCircle({32, 54}, 6, solid(kAmber));
  });
  icon("ObjIconExplosive", 64, 64, [](Painter& p) {
    p.fillRoundedRect({16, 14}, {48, 60}, 6, solid(kRed));
    p.fillRect({16, 26}, {48, 30}, solid(kDark));
    p.fillRect({16, 44}, {48, 48}, solid(kDark));
    p.fillStar({32, 10}, 10, 4, 6, solid(kAmber));
  });
  icon("ObjIconStronghold", 64, 64, [](Painter& p) {
    p.fillPolygon({{8, 30}, {32, 8}, {56, 30}}, solid(kAmber));
    p.fillRect({14, 30}, {50, 58}, solid(kAmberDark));
    p.fillRect({27, 40}, {37, 58}, solid(kDark));
  });
}

void buildCreatures(engine::SpriteAtlas& a) {
  Bitmap lock = canvas(96, 96);
  {
    Painter p(lock);
    // The shackle reaches down to y = 56 and the body starts at 44, so the body is drawn second to
    // hide the overlap.
    p.strokeRoundedRect({30, 12}, {66, 56}, 16, 8, solid(kSteel));
    p.fillRoundedRect({20, 44}, {76, 88}, 8, solid(kAmber));
    p.fillCircle({48, 62}, 6, solid(kDark));
  }
  a.add("Lock", std::move(lock));
  for (int id : tableIds("DtZombie")) {
    // Ids from 100 up get no portrait here, so a lookup by such an id finds no sprite.
    if (id >= 100) continue;
    Bitmap b = canvas(128, 128);
    Painter p(b);
    // A head and shoulders, a little different per kind: skin tint, size, and a mark.
    const float hue = static_cast<float>((id * 37) % 100) / 100.f;
    // Since 37 shares no factor with 100, ids 1 to 99 all get different hue values. Id 7 gives 259
    // % 100 = 59, so hue 0.59 and a skin of about (0.50, 0.46, 0.35).
    const Vec4 skin{0.35f + 0.25f * hue, 0.55f - 0.15f * hue, 0.35f, 1.f};
    // The radius runs from 26 to 38. Even the smallest head reaches y = 86, below the shoulders'
    // top at 84, so no gap shows between them.
    const float r = 26.f + static_cast<float>(id % 4) * 4.f;
    p.fillRoundedRect({24, 84}, {104, 128}, 20, solid(Vec4(0.25f, 0.22f, 0.2f, 1.f)));
    p.fillCircle({64, 60}, r, solid(skin));
    p.fillCircle({64 - r * 0.38f, 56}, r * 0.16f, solid(kRed));
    p.fillCircle({64 + r * 0.38f, 56}, r * 0.16f, solid(kRed));
    p.line({64 - r * 0.4f, 60 + r * 0.5f}, {64 + r * 0.4f, 60 + r * 0.45f}, 3, solid(kDark));
    // Ids divisible by three carry a scar across the face.
    if (id % 3 == 0) p.line({64 - r * 0.7f, 60 - r * 0.6f}, {64 + r * 0.1f, 60 + r * 0.1f}, 3, solid(Vec4(0.5f, 0.05f, 0.05f, 1.f)));
    a.add(std::to_string(id), std::move(b));
  }
}

void buildWeaponAim(engine::SpriteAtlas& a) {
  for (int type = 1; type <= 3; ++type) {
    Bitmap b = canvas(128, 128);
    Painter p(b);
    // The type doubles as the crosshair style: 1 has no dot, 2 a wide centre gap, 3 an inner ring.
    crosshair(p, {64, 64}, 56, 3, Vec4(1.f, 1.f, 1.f, 0.9f), type);
    a.add("GunSmallSight" + std::to_string(type), std::move(b));
  }
}

}  // namespace

engine::SpriteAtlas* AtlasArt::Build(EAtlasType type) {
  // Registered under the same name that AtlasManager::GetSprite searches for before it calls here.
  engine::SpriteAtlas& atlas = engine::SpriteAtlases::create(AtlasTypeName(type));
  switch (type) {
    case EAtlasType::WeaponIcon: buildWeaponIcon(atlas); break;
    case EAtlasType::UiWeapon: buildUiWeapon(atlas); break;
    case EAtlasType::Shop: buildShop(atlas); break;
    case EAtlasType::UiCommonAtlas: buildUiCommon(atlas); break;
    case EAtlasType::CreaturesIcon: buildCreatures(atlas); break;
    case EAtlasType::WeaponAim: buildWeaponAim(atlas); break;
  }
  // Packing comes after all sprites are added, and they must fit one page together. Each gun adds
  // a 512 by 256 splash, so the gun table's length largely decides how full the WeaponIcon page
  // gets.
  if (!atlas.pack()) {
    engine::Log::error("Atlas", "SpriteAtlas/", AtlasTypeName(type), ": the sprites do not fit one page");
    return nullptr;
  }
  return &atlas;
}
