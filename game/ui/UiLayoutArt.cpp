/*
 * Paints the UI sprites at run time and files them by name in one atlas. A typical helper makes a
 * bitmap, draws on it through a Painter from back to front and returns it by value. Icons place
 * their parts as fractions of the given size, while buttons, frames and panels use fixed pixel
 * radii that the slice borders in Build have to cover. Build adds the finished bitmaps and packs
 * them last; WindowIcon stays outside the atlas and shares only the colours and the skull drawing.
 */
#include "game/ui/UiLayoutArt.h"

#include "engine/render/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Painter.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteAtlases.h"

namespace {

using engine::Bitmap;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using engine::Vec4;

const Vec4 kPanel{0.07f, 0.075f, 0.085f, 0.86f};
const Vec4 kBorder{0.85f, 0.85f, 0.80f, 0.30f};
// Primary buttons: the game's accent, lit from above.
const Vec4 kAmber = engine::Palette::accent("amber");
// Derived from kAmber, so it must stay below it: constants of one source file are initialized in
// the order they are written.
const Vec4 kAmberTop{kAmber.x, kAmber.y * 1.05f, kAmber.z * 1.07f, 1.f};
// Blue falls to 40%, green to 70% and red only to 90%, so the lower edge shifts in hue instead of
// just getting darker.
const Vec4 kAmberBottom{kAmber.x * 0.9f, kAmber.y * 0.7f, kAmber.z * 0.4f, 1.f};
const Vec4 kDarkTop{0.22f, 0.23f, 0.25f, 0.95f};
const Vec4 kDarkBottom{0.12f, 0.13f, 0.14f, 0.95f};
const Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const Vec4 kGreen{0.35f, 0.78f, 0.38f, 1.f};
const Vec4 kGrey{0.36f, 0.37f, 0.39f, 1.f};
const Vec4 kRed{0.90f, 0.20f, 0.16f, 1.f};

// The gradient runs straight down, so a row has one colour and the middle can be stretched
// sideways. Inset and radius are in pixels and do not grow with size: for 64 the shape spans 1 to
// 63.
Bitmap RoundedButton(int size, float radius, const Vec4& top, const Vec4& bottom, const Vec4& edge) {
  Bitmap b(size, size);
  Painter p(b);
  const Vec2 mn(1.f), mx(static_cast<float>(size) - 1.f);
  p.fillRoundedRect(mn, mx, radius, Paint::linear(Vec2(0.f, mn.y), top, Vec2(0.f, mx.y), bottom));
  p.strokeRoundedRect(mn, mx, radius, 2.f, Paint::solid(edge));
  // A soft highlight along the top edge.
  p.fillRoundedRect(mn + Vec2(4.f, 3.f), Vec2(mx.x - 4.f, mn.y + 8.f), 3.f, Paint::solid(Vec4(1.f, 1.f, 1.f, 0.18f)));
  return b;
}

Bitmap Gear(int size) {
  Bitmap b(size, size);
  Painter p(b);
  const float c = size * 0.5f;
  std::vector<Vec2> pts;
  const int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    // The angle starts at the top and turns clockwise, since y grows downwards; one step is 360 /
    // 32 = 11.25 degrees.
    const float a = static_cast<float>(i) / (teeth * 4) * 6.2831853f;
    // Of each four points the first two lie on the outer radius and the next two on the inner one,
    // which makes one tooth and one gap. At size 96 the radii are 44.16 and 34.56 pixels.
    const float r = (i % 4 < 2) ? size * 0.46f : size * 0.36f;
    pts.push_back(Vec2(c + std::sin(a) * r, c - std::cos(a) * r));
  }
  p.fillPolygon(pts, Paint::solid(kWhite));
  // Erase removes what is already painted, so it must follow the fill. The mode is not set back
  // because the painter ends with this function.
  p.setBlend(Painter::Blend::Erase);
  p.fillCircle(Vec2(c), size * 0.15f, Paint::solid(kWhite));
  return b;
}

Bitmap Crosshair(int size) {
  Bitmap b(size, size);
  Painter p(b);
  const float c = size * 0.5f;
  p.strokeCircle(Vec2(c), size * 0.33f, size * 0.07f, Paint::solid(kWhite));
  const float w = size * 0.07f;
  // The arms cross the ring and stop 0.20 of the size short of the centre; the dot's radius of
  // 0.06 leaves a clear gap around it.
  p.line(Vec2(c, size * 0.04f), Vec2(c, size * 0.30f), w, Paint::solid(kWhite));
  p.line(Vec2(c, size * 0.70f), Vec2(c, size * 0.96f), w, Paint::solid(kWhite));
  p.line(Vec2(size * 0.04f, c), Vec2(size * 0.30f, c), w, Paint::solid(kWhite));
  p.line(Vec2(size * 0.70f, c), Vec2(size * 0.96f, c), w, Paint::solid(kWhite));
  p.fillCircle(Vec2(c), size * 0.06f, Paint::solid(kRed));
  return b;
}

Bitmap NoAds(int size) {
  Bitmap b(size, size);
  Painter p(b);
  const float c = size * 0.5f;
  // A little screen with "AD" bars, struck through.
  p.strokeRoundedRect(Vec2(size * 0.18f, size * 0.28f), Vec2(size * 0.82f, size * 0.72f), size * 0.08f, size * 0.07f, Paint::solid(kWhite));
  p.fillRect(Vec2(size * 0.32f, size * 0.42f), Vec2(size * 0.46f, size * 0.58f), Paint::solid(kWhite));
  p.fillRect(Vec2(size * 0.54f, size * 0.42f), Vec2(size * 0.68f, size * 0.58f), Paint::solid(kWhite));
  p.strokeCircle(Vec2(c), size * 0.44f, size * 0.07f, Paint::solid(kRed));
  // The ends lie about 0.424 of the size from the centre, close enough to the ring's 0.44 radius
  // for the thick strokes to meet.
  p.line(Vec2(size * 0.2f, size * 0.2f), Vec2(size * 0.8f, size * 0.8f), size * 0.07f, Paint::solid(kRed));
  return b;
}

// The skull in a square of `size` at `o`: a round cranium over a jaw, with the eye sockets,
// the nose and the gaps between the teeth cut out. Holes are erased (a sprite to tint) or
// painted with `holes` (the window icon on its dark plate).
void DrawSkull(Painter& p, Vec2 o, float size, const Paint& bone, const Paint* holes) {
  const float c = size * 0.5f;
  p.fillCircle(o + Vec2(c, size * 0.42f), size * 0.34f, bone);
  p.fillRoundedRect(o + Vec2(size * 0.30f, size * 0.55f), o + Vec2(size * 0.70f, size * 0.86f), size * 0.06f, bone);
  // Erasing cuts through everything beneath, which suits an empty bitmap; a plate behind the skull
  // would be pierced as well, so that caller passes a paint.
  const Paint cut = holes ? *holes : Paint::solid(kWhite);
  if (!holes) p.setBlend(Painter::Blend::Erase);
  p.fillCircle(o + Vec2(size * 0.36f, size * 0.45f), size * 0.10f, cut);
  p.fillCircle(o + Vec2(size * 0.64f, size * 0.45f), size * 0.10f, cut);
  p.fillPolygon({o + Vec2(c, size * 0.56f), o + Vec2(c - size * 0.05f, size * 0.66f), o + Vec2(c + size * 0.05f, size * 0.66f)}, cut);
  // Gaps at 0.40, 0.50 and 0.60 split the jaw, which spans 0.30 to 0.70, into four teeth of equal
  // pitch.
  for (int i = 0; i < 3; ++i) {
    const float x = size * (0.40f + i * 0.10f);
    p.line(o + Vec2(x, size * 0.74f), o + Vec2(x, size * 0.86f), size * 0.03f, cut);
  }
  // The painter belongs to the caller, whose later drawing would otherwise still erase.
  p.setBlend(Painter::Blend::Over);
}

Bitmap Skull(int size) {
  Bitmap b(size, size);
  Painter p(b);
  DrawSkull(p, Vec2(0.f), static_cast<float>(size), Paint::solid(kWhite), nullptr);
  return b;
}

Bitmap Spinner(int size) {
  Bitmap b(size, size);
  Painter p(b);
  const float c = size * 0.5f;
  const int dots = 10;
  for (int i = 0; i < dots; ++i) {
    // Divided by dots, so the last dot stands at 324 degrees and does not land on the first.
    const float a = static_cast<float>(i) / dots * 6.2831853f;
    // Divided by dots - 1, so the opacity reaches both ends of its range: 0.15 for dot 0, about
    // 0.53 for dot 4 and 1.0 for dot 9.
    const float alpha = 0.15f + 0.85f * static_cast<float>(i) / (dots - 1);
    p.fillCircle(Vec2(c + std::sin(a) * size * 0.38f, c - std::cos(a) * size * 0.38f), size * 0.07f,
                 Paint::solid(Vec4(1.f, 0.78f, 0.32f, alpha)));
  }
  return b;
}

Bitmap Toggle(bool on) {
  Bitmap b(96, 48);
  Painter p(b);
  // The radius of 23 is half the track's height of 46, which makes the ends half circles. The knob
  // centres, 25 and 71, mirror each other about the middle at 48.
  p.fillRoundedRect(Vec2(1.f), Vec2(95.f, 47.f), 23.f, Paint::solid(on ? kGreen : kGrey));
  p.strokeRoundedRect(Vec2(1.f), Vec2(95.f, 47.f), 23.f, 2.f, Paint::solid(Vec4(1.f, 1.f, 1.f, 0.25f)));
  p.fillCircle(Vec2(on ? 71.f : 25.f, 24.f), 18.f, Paint::solid(kWhite));
  return b;
}

Bitmap Solid(int size, const Vec4& c) { return Bitmap(size, size, c); }

Bitmap Circle(int size, const Vec4& c) {
  Bitmap b(size, size);
  Painter p(b);
  p.fillCircle(Vec2(size * 0.5f), size * 0.5f - 1.f, Paint::solid(c));
  return b;
}

// A white dot in a dark ring: tinted, the dot takes the tint and the ring stays dark, so the
// mark reads over bright sky and pale walls as over dark streets.
Bitmap RimmedDot(int size) {
  Bitmap b(size, size);
  Painter p(b);
  p.fillCircle(Vec2(size * 0.5f), size * 0.5f - 1.f, Paint::solid(Vec4(0.03f, 0.035f, 0.045f, 0.85f)));
  // At size 40 the outer radius is 19 and the dot's is 13.8, which leaves a ring 5.2 pixels wide.
  p.fillCircle(Vec2(size * 0.5f), size * 0.5f - 1.f - size * 0.13f, Paint::solid(kWhite));
  return b;
}

Bitmap Vignette(int size) {
  Bitmap b(size, size);
  Painter p(b);
  // The corners lie about 0.707 of the size from the centre, inside the gradient's 0.75 radius, so
  // the gradient does not quite reach its end within the bitmap.
  p.fillRect(Vec2(0.f), Vec2(static_cast<float>(size)),
             Paint::radial(Vec2(size * 0.5f), size * 0.75f, Vec4(0.16f, 0.13f, 0.12f, 1.f), Vec4(0.02f, 0.02f, 0.03f, 1.f)));
  return b;
}

Bitmap Check(int size) {
  Bitmap b(size, size);
  Painter p(b);
  p.fillCircle(Vec2(size * 0.5f), size * 0.5f - 1.f, Paint::solid(kGreen));
  const float w = size * 0.11f;
  // Both strokes share the point (0.44, 0.69); move it in both lines or the mark comes apart.
  p.line(Vec2(size * 0.27f, size * 0.52f), Vec2(size * 0.44f, size * 0.69f), w, Paint::solid(kWhite));
  p.line(Vec2(size * 0.44f, size * 0.69f), Vec2(size * 0.74f, size * 0.34f), w, Paint::solid(kWhite));
  return b;
}

Bitmap Lock(int size) {
  Bitmap b(size, size);
  Painter p(b);
  // The outline is a closed loop, but its lower part from 0.44 down disappears behind the body, so
  // only the arch shows.
  p.strokeRoundedRect(Vec2(size * 0.32f, size * 0.12f), Vec2(size * 0.68f, size * 0.60f), size * 0.16f, size * 0.08f, Paint::solid(kWhite));
  p.fillRoundedRect(Vec2(size * 0.22f, size * 0.44f), Vec2(size * 0.78f, size * 0.90f), size * 0.08f, Paint::solid(kWhite));
  // The keyhole is cut after both shapes are down, so it goes through the body and the loop behind
  // it. The slot starts at the circle's centre to leave no seam.
  p.setBlend(Painter::Blend::Erase);
  p.fillCircle(Vec2(size * 0.5f, size * 0.62f), size * 0.07f, Paint::solid(kWhite));
  p.fillRect(Vec2(size * 0.47f, size * 0.62f), Vec2(size * 0.53f, size * 0.78f), Paint::solid(kWhite));
  return b;
}

// A rifle in profile, muzzle to the right: the weapon room's button.
Bitmap Rifle(int size) {
  Bitmap b(size, size);
  Painter p(b);
  const float s = static_cast<float>(size);
  p.fillRect(Vec2(s * 0.45f, s * 0.44f), Vec2(s * 0.97f, s * 0.50f), Paint::solid(kWhite));
  p.fillRoundedRect(Vec2(s * 0.22f, s * 0.40f), Vec2(s * 0.56f, s * 0.56f), s * 0.03f, Paint::solid(kWhite));
  p.fillPolygon({Vec2(s * 0.03f, s * 0.46f), Vec2(s * 0.24f, s * 0.41f), Vec2(s * 0.24f, s * 0.55f), Vec2(s * 0.06f, s * 0.66f)},
                Paint::solid(kWhite));
  p.fillPolygon({Vec2(s * 0.32f, s * 0.55f), Vec2(s * 0.38f, s * 0.55f), Vec2(s * 0.35f, s * 0.72f), Vec2(s * 0.29f, s * 0.72f)},
                Paint::solid(kWhite));
  p.fillRoundedRect(Vec2(s * 0.28f, s * 0.28f), Vec2(s * 0.54f, s * 0.37f), s * 0.04f, Paint::solid(kWhite));
  // The mounts span 0.36 to 0.41, while the scope ends at 0.37 and the body begins at 0.40. The
  // overlap of 0.01 at either end keeps the parts joined.
  p.fillRect(Vec2(s * 0.33f, s * 0.36f), Vec2(s * 0.36f, s * 0.41f), Paint::solid(kWhite));
  p.fillRect(Vec2(s * 0.46f, s * 0.36f), Vec2(s * 0.49f, s * 0.41f), Paint::solid(kWhite));
  return b;
}

// A shopping cart: the shop button.
Bitmap Cart(int size) {
  Bitmap b(size, size);
  Painter p(b);
  const float s = static_cast<float>(size), w = s * 0.07f;
  p.line(Vec2(s * 0.08f, s * 0.22f), Vec2(s * 0.22f, s * 0.22f), w, Paint::solid(kWhite));
  p.line(Vec2(s * 0.22f, s * 0.22f), Vec2(s * 0.32f, s * 0.64f), w, Paint::solid(kWhite));
  p.fillPolygon({Vec2(s * 0.26f, s * 0.30f), Vec2(s * 0.90f, s * 0.30f), Vec2(s * 0.80f, s * 0.58f), Vec2(s * 0.32f, s * 0.58f)},
                Paint::solid(kWhite));
  p.line(Vec2(s * 0.32f, s * 0.66f), Vec2(s * 0.80f, s * 0.66f), w, Paint::solid(kWhite));
  p.fillCircle(Vec2(s * 0.38f, s * 0.80f), s * 0.08f, Paint::solid(kWhite));
  p.fillCircle(Vec2(s * 0.74f, s * 0.80f), s * 0.08f, Paint::solid(kWhite));
  return b;
}

// A rounded outline (nine-sliced): slot borders and highlights.
Bitmap Frame(int size) {
  Bitmap b(size, size);
  Painter p(b);
  // Inset and radius together take 18 pixels of each corner, which the slice border of 20 in Build
  // covers.
  p.strokeRoundedRect(Vec2(2.f), Vec2(static_cast<float>(size) - 2.f), 16.f, 4.f, Paint::solid(kWhite));
  return b;
}

}  // namespace

engine::Bitmap UiLayoutArt::WindowIcon(int size) {
  Bitmap b(size, size);
  Painter p(b);
  const float s = static_cast<float>(size);
  // The plate's colour also paints the skull's holes, so they look like openings while the icon
  // stays opaque there.
  const Vec4 plate{0.10f, 0.09f, 0.11f, 1.f};
  p.fillRoundedRect(Vec2(0.f), Vec2(s), s * 0.18f, Paint::solid(plate));
  // The floor of one pixel applies below about 34 pixels: at 16 the width would be 0.48, at 256 it
  // is 7.68.
  p.strokeRoundedRect(Vec2(s * 0.02f), Vec2(s * 0.98f), s * 0.16f, std::max(1.f, s * 0.03f), Paint::solid(kBorder));
  // The skull painted on the gate, amber, filling most of the plate.
  const Paint holes = Paint::solid(plate);
  // The skull's square is centred sideways, as 0.06 + 0.88 / 2 = 0.50. The gradient is given in
  // bitmap coordinates, not relative to that square.
  DrawSkull(p, Vec2(s * 0.06f, s * 0.04f), s * 0.88f, Paint::linear(Vec2(0.f, s * 0.1f), kAmberTop, Vec2(0.f, s * 0.9f), kAmberBottom),
            &holes);
  return b;
}

void UiLayoutArt::Build() {
  // The registry is the guard, with no flag kept here: once the atlas exists under this name,
  // nothing is drawn again.
  if (engine::SpriteAtlases::find("UiLayout")) return;
  engine::SpriteAtlas& atlas = engine::SpriteAtlases::create("UiLayout");
  {
    Bitmap panel(64, 64);
    Painter p(panel);
    p.fillRoundedRect(Vec2(1.f), Vec2(63.f), 16.f, Paint::solid(kPanel));
    p.strokeRoundedRect(Vec2(1.f), Vec2(63.f), 16.f, 1.5f, Paint::solid(kBorder));
    // The painter still refers to this bitmap, so all drawing has to be finished before the move.
    atlas.add("panel", std::move(panel), Vec4(20.f));
  }
  // A slice border must be wider than inset plus corner radius, or the rounded part gets
  // stretched. Here 1 + 18 = 19 fits in 22, and for the panel 1 + 16 = 17 fits in 20.
  atlas.add("button_amber", RoundedButton(64, 18.f, kAmberTop, kAmberBottom, Vec4(1.f, 0.9f, 0.6f, 0.8f)), Vec4(22.f));
  atlas.add("button_dark", RoundedButton(64, 18.f, kDarkTop, kDarkBottom, kBorder), Vec4(22.f));
  atlas.add("button_red",
            RoundedButton(64, 18.f, Vec4(0.92f, 0.30f, 0.22f, 1.f), Vec4(0.70f, 0.14f, 0.10f, 1.f), Vec4(1.f, 0.7f, 0.6f, 0.8f)),
            Vec4(22.f));
  atlas.add("round_dark", Circle(96, Vec4(0.10f, 0.11f, 0.12f, 0.88f)));
  atlas.add("circle", Circle(64, kWhite));
  atlas.add("badge", Circle(40, kRed));
  atlas.add("tag_dot", RimmedDot(40));
  // Borders of 3 on a bitmap of 8 leave a middle of 2 pixels to stretch.
  atlas.add("white", Solid(8, kWhite), Vec4(3.f));
  atlas.add("icon_gear", Gear(96));
  atlas.add("icon_crosshair", Crosshair(128));
  atlas.add("icon_noads", NoAds(96));
  atlas.add("icon_skull", Skull(128));
  atlas.add("icon_check", Check(64));
  atlas.add("icon_lock", Lock(64));
  atlas.add("icon_rifle", Rifle(128));
  atlas.add("icon_cart", Cart(96));
  atlas.add("frame", Frame(64), Vec4(20.f));
  atlas.add("spinner", Spinner(96));
  atlas.add("toggle_on", Toggle(true));
  atlas.add("toggle_off", Toggle(false));
  atlas.add("vignette", Vignette(128), Vec4(0.f));
  {
    Bitmap star(96, 96);
    Painter p(star);
    p.fillStar(Vec2(48.f, 50.f), 46.f, 19.f, 5, Paint::solid(kWhite));
    atlas.add("star", std::move(star));
    Bitmap coin(64, 64);
    Painter c(coin);
    // The gradient's ends, 2 and 62, are the top and bottom of the circle: 32 - 30 and 32 + 30.
    c.fillCircle(Vec2(32.f), 30.f, Paint::linear(Vec2(0.f, 2.f), kAmberTop, Vec2(0.f, 62.f), kAmberBottom));
    c.strokeCircle(Vec2(32.f), 22.f, 3.f, Paint::solid(Vec4(1.f, 0.95f, 0.7f, 0.9f)));
    atlas.add("coin", std::move(coin));
  }
  {
    Bitmap bar(32, 16);
    Painter p(bar);
    p.fillRoundedRect(Vec2(0.5f), Vec2(31.5f, 15.5f), 7.f, Paint::solid(kWhite));
    // Only the two end caps are kept from stretching: 0.5 + 7 = 7.5 fits in 8, and 16 of the 32
    // pixels remain between them.
    atlas.add("bar", std::move(bar), Vec4(8.f, 0.f, 8.f, 0.f));
  }
  // Packing comes after the last add, so a new sprite belongs above this line.
  atlas.pack(1024, 2);
}
