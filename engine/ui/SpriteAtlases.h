// SpriteAtlases: every atlas of the run by name ("UiCommonAtlas", "WeaponIcon", …). The
// game creates and packs its atlases at start-up; images find sprites by atlas and name.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/SpriteAtlas.h"

namespace engine {

class SpriteAtlases {
 public:
  // Creates (or replaces) the atlas with this name.
  static SpriteAtlas& create(const std::string& name);
  static SpriteAtlas* find(const std::string& name);
  // The sprite, or nullptr when the atlas or the sprite does not exist.
  static const Sprite* findSprite(const std::string& atlas, const std::string& sprite);
  // "Atlas/Sprite" form of findSprite.
  static const Sprite* findSprite(const std::string& path);
  static void clear();
  // Changes whenever an atlas is created, replaced or cleared (sprite pointers cached by
  // images are checked against it).
  static uint64_t generation();
  // Bumps the generation (an atlas was packed again).
  static void invalidate();
};

}  // namespace engine
