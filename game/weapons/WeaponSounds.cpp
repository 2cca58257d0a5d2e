#include "game/weapons/WeaponSounds.h"

#include <deque>
#include <string>

std::string_view WeaponSoundKey(int32_t weaponId, std::string_view what) {
  struct Key {
    int32_t weaponId;
    std::string what;
    std::string key;
  };
  // A handful of guns with a few sounds each: a short list searched in order. A deque keeps
  // the texts where they are as it grows.
  static std::deque<Key> keys;
  for (const Key& k : keys)
    if (k.weaponId == weaponId && k.what == what) return k.key;
  keys.push_back({weaponId, std::string(what), "pks" + std::to_string(weaponId) + std::string(what)});
  return keys.back().key;
}
