/*
 * Finds sprites by atlas type and name, creating each atlas when it is first asked for. GetSprite
 * looks in AtlasPools, then in the engine's registry, and only then has AtlasArt draw the atlas;
 * Preload and GetCurrencyIcon both go through it.
 */
#include "game/pool/AtlasManager.h"

#include <stdexcept>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteAtlases.h"
#include "game/pool/AtlasArt.h"

const char* AtlasTypeName(EAtlasType type) {
  switch (type) {
    case EAtlasType::WeaponIcon: return "WeaponIcon";
    case EAtlasType::UiWeapon: return "UiWeapon";
    case EAtlasType::Shop: return "Shop";
    case EAtlasType::UiCommonAtlas: return "UiCommonAtlas";
    case EAtlasType::CreaturesIcon: return "CreaturesIcon";
    case EAtlasType::WeaponAim: return "WeaponAim";
  }
  return "";
}

const engine::Sprite* AtlasManager::GetSprite(EAtlasType atlasType, const std::string& spriteName) {
  auto it = AtlasPools.find(atlasType);
  if (it == AtlasPools.end()) {
    engine::SpriteAtlas* atlas = engine::SpriteAtlases::find(AtlasTypeName(atlasType));
    if (!atlas) atlas = AtlasArt::Build(atlasType);
    // A failed build is not remembered, so the next request for this atlas tries again.
    if (!atlas) return nullptr;
    it = AtlasPools.emplace(atlasType, atlas).first;
  }
  return it->second->find(spriteName);
}

// Called for the side effect of filling AtlasPools; the returned sprites are ignored. A new atlas
// type has to be added to this list too.
void AtlasManager::Preload() {
  for (EAtlasType t : {EAtlasType::WeaponIcon, EAtlasType::UiWeapon, EAtlasType::Shop, EAtlasType::UiCommonAtlas, EAtlasType::CreaturesIcon,
                       EAtlasType::WeaponAim})
    GetSprite(t, "");
}

const engine::Sprite* AtlasManager::GetCurrencyIcon(ECurrencyType currencyType) {
  switch (currencyType) {
    case ECurrencyType::Ads: return GetSprite(EAtlasType::UiCommonAtlas, "btn_icon_ad");
    case ECurrencyType::Gold: return GetSprite(EAtlasType::UiCommonAtlas, "top_status_icon_gold");
    case ECurrencyType::Gem: return GetSprite(EAtlasType::UiCommonAtlas, "top_status_icon_gem");
    case ECurrencyType::Usd: return GetSprite(EAtlasType::UiCommonAtlas, "");
  }
  // Reached only by a value outside the cases above, which keeps a bad currency distinct from a
  // missing sprite.
  throw std::invalid_argument("AtlasManager::GetCurrencyIcon: unknown currency " + std::to_string(static_cast<int>(currencyType)));
}
