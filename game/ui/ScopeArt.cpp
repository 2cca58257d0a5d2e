/*
 * Draws the scope's pictures pixel by pixel or with simple shapes and packs them into one sprite
 * atlas named ScopeArt. Build is the only entry point; the helpers each return a finished bitmap
 * on a transparent ground. Round shapes measure distance from the centre (size - 1) / 2, which
 * falls between the middle pixels for even sizes.
 */
#include "game/ui/ScopeArt.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Bitmap.h"
#include "engine/ui/Painter.h"
#include "engine/ui/SpriteAtlases.h"

namespace {

using engine::Bitmap;
using engine::Vec4;

// Black outside the lens: alpha rises over the rim so the edge reads as glass, not a cut.
Bitmap Mask(int size) {
  Bitmap b(size, size, Vec4(0.f));
  const float c = (static_cast<float>(size) - 1.f) * 0.5f;
  const float r = static_cast<float>(size) * 0.5f - 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
      // The rim covers the last 14 pixels inside r. For size 512, r is 254: alpha is 0 up to
      // distance 240, 0.23 at 247, nearly 0.92 just inside 254, and 1 from there on.
      const float rim = std::clamp((d - (r - 14.f)) / 14.f, 0.f, 1.f);
      const float a = d >= r ? 1.f : rim * rim * 0.92f;
      b.setPixel(x, y, Vec4(0.f, 0.f, 0.f, a));
    }
  b.touch();
  return b;
}

// A faint blue-green tint, a little stronger towards the rim, with a soft glare at the top left.
Bitmap Lens(int size) {
  Bitmap b(size, size, Vec4(0.f));
  const float c = (static_cast<float>(size) - 1.f) * 0.5f;
  const float r = static_cast<float>(size) * 0.5f - 1.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
      const float d = std::hypot(dx, dy) / r;
      // Pixels beyond the lens keep the transparent fill.
      if (d > 1.f) continue;
      const float glare = std::max(0.f, 1.f - std::hypot(dx + r * 0.45f, dy - r * 0.45f) / (r * 0.35f));
      // Tint alpha grows from 0.08 at the centre to 0.18 at the rim; the glare adds up to 0.12 and
      // pulls the colour to white.
      const float tint = 0.08f + 0.1f * d * d;
      b.setPixel(x, y, Vec4(0.55f + 0.45f * glare, 0.8f + 0.2f * glare, 0.85f + 0.15f * glare, tint + glare * 0.12f));
    }
  b.touch();
  return b;
}

// White disc with an edge fading over the given pixels: for size 16 and edge 1.5, alpha is 1 up to
// distance 6, 0.5 at 6.75 and 0 at 7.5.
Bitmap Disc(int size, float edge) {
  Bitmap b(size, size, Vec4(0.f));
  const float c = (static_cast<float>(size) - 1.f) * 0.5f;
  const float r = static_cast<float>(size) * 0.5f - 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
      b.setPixel(x, y, Vec4(1.f, 1.f, 1.f, std::clamp((r - d) / edge, 0.f, 1.f)));
    }
  b.touch();
  return b;
}

Bitmap Ring(int size, float width) {
  Bitmap b(size, size, Vec4(0.f));
  const float c = (static_cast<float>(size) - 1.f) * 0.5f;
  // Insetting the radius by width keeps the outer fade inside the bitmap: size 256 and width 3 put
  // the peak at 125, fading to 0 at 122 and 128.
  const float r = static_cast<float>(size) * 0.5f - width;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::abs(std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) - r);
      b.setPixel(x, y, Vec4(1.f, 1.f, 1.f, std::clamp(1.f - d / width, 0.f, 1.f)));
    }
  b.touch();
  return b;
}

// A cartridge standing up: a rounded tip over a straight case with a rim at the base.
Bitmap Cartridge(int w, int h) {
  Bitmap b(w, h, Vec4(0.f));
  engine::Painter p(b);
  const Vec4 white(1.f);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  p.fillRect({fw * 0.18f, fh * 0.3f}, {fw * 0.82f, fh * 0.92f}, engine::Paint::solid(white));
  // The tip's radius, 0.32 of the width, equals half the case's width, so the sides meet without a
  // step.
  p.fillCircle({fw * 0.5f, fh * 0.3f}, fw * 0.32f, engine::Paint::solid(white));
  p.fillRect({fw * 0.08f, fh * 0.9f}, {fw * 0.92f, fh}, engine::Paint::solid(white));
  b.touch();
  return b;
}

}  // namespace

void ScopeArt::Build() {
  // An existing atlas ends the call, so repeated calls draw nothing again.
  if (engine::SpriteAtlases::find("ScopeArt")) return;
  engine::SpriteAtlas& atlas = engine::SpriteAtlases::create("ScopeArt");
  atlas.add("mask", Mask(512));
  atlas.add("lens", Lens(256));
  atlas.add("dot", Disc(16, 1.5f));
  atlas.add("ring", Ring(256, 3.f));
  atlas.add("bullet", Cartridge(24, 64));
  atlas.pack();
}
