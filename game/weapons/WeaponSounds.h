// WeaponSounds: the sound keys of a gun ("pks" + gun id + what: "shoot", "reload",
// "reload_open", ...), made once per gun and kind and kept for the whole run, so a shot or a
// reload in the middle of a battle builds no text.
#pragma once
#include <cstdint>
#include <string_view>

std::string_view WeaponSoundKey(int32_t weaponId, std::string_view what);
