// AtlasManager: sprites by atlas and name for the screens. An atlas is loaded on its first
// use: the atlas "SpriteAtlas/<EAtlasType name>" is drawn in code (AtlasArt) and packed, then
// kept in AtlasPools for the run. A missing atlas or sprite yields no sprite.
#pragma once
#include <map>
#include <string>
#include "engine/app/StaticReset.h"

#include "game/data/ECurrencyType.h"
#include "game/pool/EAtlasType.h"

namespace engine {
class SpriteAtlas;
struct Sprite;
}  // namespace engine

class AtlasManager {
 public:
  // The sprite, or nullptr when the atlas or the sprite does not exist.
  static const engine::Sprite* GetSprite(EAtlasType atlasType, const std::string& spriteName);
  // The coin, gem or advert icon of a price; nullptr for real money (Usd). Other values throw
  // std::invalid_argument.
  static const engine::Sprite* GetCurrencyIcon(ECurrencyType currencyType);

  // Draws and packs every atlas now (the start-up does, under the loading cover, so the first
  // screen to show an icon does not stall a visible frame drawing its atlas).
  static void Preload();

  // Tests only: forget the loaded atlases.
  static void ResetForTests() { AtlasPools.clear(); }
  HG_STATIC_RESET(AtlasManager, ResetForTests);

  static inline std::map<EAtlasType, engine::SpriteAtlas*> AtlasPools;
};
