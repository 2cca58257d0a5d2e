/*
 * Collects images under names; pack() then lays them out on one bitmap page and records a Sprite
 * with pixel rect and uv for each. The images are kept after packing, so adding more and packing
 * again rebuilds the page from the whole set. Until that pack succeeds, find() still answers from
 * the previous one. Sprites point at the page member, and a successful pack bumps the
 * SpriteAtlases generation so that cached sprite pointers can be rechecked.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/app/Log.h"
#include "engine/ui/SpriteAtlases.h"

namespace engine {

void SpriteAtlas::add(const std::string& spriteName, Bitmap image, const Vec4& border) {
  _pending[spriteName] = Pending{std::move(image), border};
  _packed = false;
}

namespace {
struct Placement {
  const std::string* name;
  int x, y;
};

// Shelf packing; false when the sprites do not fit a w x h page.
bool tryPack(const std::vector<std::pair<const std::string*, const Bitmap*>>& order, int w, int h, int pad, std::vector<Placement>& out) {
  out.clear();
  int x = 0, y = 0, shelf = 0;
  for (auto& [name, img] : order) {
    // Padding goes on all four sides: with a padding of 2, a 30 x 20 image takes a 34 x 24 cell.
    const int iw = img->width() + 2 * pad, ih = img->height() + 2 * pad;
    if (iw > w) return false;
    if (x + iw > w) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + ih > h) return false;
    out.push_back({name, x + pad, y + pad});
    x += iw;
    shelf = std::max(shelf, ih);
  }
  return true;
}
}  // namespace

bool SpriteAtlas::pack(int maxSize, int padding) {
  std::vector<std::pair<const std::string*, const Bitmap*>> order;
  for (auto& [name, p] : _pending) order.emplace_back(&name, &p.image);
  // Tallest first, so the first image on a shelf sets its height. The stable sort keeps equal
  // heights in the map's name order, whatever order they were added in.
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second->height() > b.second->height(); });
  std::vector<Placement> placed;
  int w = 64, h = 64;
  while (!tryPack(order, w, h, padding, placed)) {
    // Width grows first, then height: 64 x 64, 128 x 64, 128 x 128, 256 x 128.
    if (w <= h)
      w *= 2;
    else
      h *= 2;
    if (w > maxSize || h > maxSize) {
      Log::error("UI", "atlas '", _name, "': ", _pending.size(), " sprites do not fit a ", maxSize, " x ", maxSize, " page");
      return false;
    }
  }
  // Members change only from here on, so a failed pack leaves the earlier page and sprites in
  // place.
  _page = Bitmap(w, h);
  _sprites.clear();
  for (const Placement& pl : placed) {
    const Pending& p = _pending[*pl.name];
    const Bitmap& img = p.image;
    _page.blit(img, pl.x, pl.y);
    // Repeat the edge pixels into the padding.
    if (!img.empty()) {
      for (int yy = -padding; yy < img.height() + padding; ++yy) {
        // Clamping picks the nearest image pixel, so the corners of the padding repeat the corner
        // pixel.
        const int sy = std::clamp(yy, 0, img.height() - 1);
        const int ty = pl.y + yy;
        if (ty < 0 || ty >= h) continue;
        for (int xx = -padding; xx < img.width() + padding; ++xx) {
          if (xx >= 0 && xx < img.width() && yy >= 0 && yy < img.height()) continue;
          const int sx = std::clamp(xx, 0, img.width() - 1);
          const int tx = pl.x + xx;
          if (tx < 0 || tx >= w) continue;
          std::memcpy(_page.row(ty) + tx * 4, img.row(sy) + sx * 4, 4);
        }
      }
    }
    Sprite s;
    s.name = *pl.name;
    s.page = &_page;
    s.x = pl.x;
    s.y = pl.y;
    s.width = img.width();
    s.height = img.height();
    s.uv = Vec4(static_cast<float>(pl.x) / w, static_cast<float>(pl.y) / h, static_cast<float>(pl.x + img.width()) / w,
                static_cast<float>(pl.y + img.height()) / h);
    s.border = p.border;
    _sprites[s.name] = s;
  }
  _page.touch();
  _packed = true;
  SpriteAtlases::invalidate();
  return true;
}

const Sprite* SpriteAtlas::find(const std::string& spriteName) const {
  auto it = _sprites.find(spriteName);
  return it == _sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : _sprites) out.push_back(k);
  return out;
}

}  // namespace engine
