// SpriteAtlas: named images packed onto one page. The game draws its sprites at start-up,
// adds them here and packs the atlas once; lookups by sprite name follow. Packing sorts by
// height onto shelves of the smallest power-of-two page that fits, with each sprite's edge
// pixels repeated into a padding around it so filtering never bleeds in neighbours.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Bitmap.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : _name(std::move(name)) {}
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  const std::string& name() const { return _name; }
  // Adds an image before packing; a second image with the same name replaces the first.
  void add(const std::string& spriteName, Bitmap image, const Vec4& border = Vec4(0.f));
  // Packs everything added; false (logged) when it does not fit a maxSize x maxSize page.
  bool pack(int maxSize = 4096, int padding = 2);
  bool packed() const { return _packed; }

  // The sprite with this name, or nullptr (the atlas must be packed).
  const Sprite* find(const std::string& spriteName) const;
  const Bitmap& page() const { return _page; }
  std::vector<std::string> spriteNames() const;

 private:
  struct Pending {
    Bitmap image;
    Vec4 border;
  };
  std::string _name;
  std::map<std::string, Pending> _pending;
  std::map<std::string, Sprite> _sprites;
  Bitmap _page;
  bool _packed = false;
};

}  // namespace engine
