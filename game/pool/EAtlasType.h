// EAtlasType: the game's sprite atlases; the name is the atlas resource ("SpriteAtlas/<name>").
#pragma once
#include <cstdint>

enum class EAtlasType : int32_t { WeaponIcon = 0, UiWeapon = 1, Shop = 2, UiCommonAtlas = 3, CreaturesIcon = 4, WeaponAim = 5 };

// "WeaponIcon", ...; "" outside the range.
const char* AtlasTypeName(EAtlasType type);
