// Sprite: a named region of an atlas page. Images draw sprites; sliced images keep the
// border (left, bottom, right, top, in pixels) at its size and stretch the middle.
#pragma once
#include <string>

#include "engine/app/Math.h"

namespace engine {

class Bitmap;

struct Sprite {
  std::string name;
  const Bitmap* page = nullptr;  // the atlas page the sprite lives on
  int x = 0, y = 0;              // top-left corner on the page, pixels
  int width = 0, height = 0;     // size in pixels (its native size)
  Vec4 uv{0.f};                  // u0, v0 (top-left), u1, v1 (bottom-right); v grows downwards
  Vec4 border{0.f};              // left, bottom, right, top in pixels
  Vec2 size() const { return Vec2(static_cast<float>(width), static_cast<float>(height)); }
};

}  // namespace engine
