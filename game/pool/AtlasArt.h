// AtlasArt: draws the game's sprite atlases in code (simple vector icons in the game's
// palette: amber accent, green rewards, red danger, light outlines on dark) and packs them
// into engine::SpriteAtlases under the atlas type's name. Weapon and creature sprites follow
// the weapon and character tables (one per gun id and per zombie id).
#pragma once
#include "game/pool/EAtlasType.h"

namespace engine {
class SpriteAtlas;
}

class AtlasArt {
 public:
  // Draws and packs one atlas; nullptr (logged) when it cannot be packed.
  static engine::SpriteAtlas* Build(EAtlasType type);
};
