/*
 * Owns the atlases in one static map and finds sprites through them. A generation counter rises on
 * create, clear and invalidate, the last called by SpriteAtlas::pack, so a holder of a Sprite
 * pointer can tell that it may be stale.
 */
#include "engine/ui/SpriteAtlases.h"

#include <map>

namespace engine {
namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases;
  uint64_t generation = 1;
};
Registry& reg() {
  static Registry r;
  return r;
}
}  // namespace

SpriteAtlas& SpriteAtlases::create(const std::string& name) {
  auto& slot = reg().atlases[name];
  // Replacing destroys the old atlas, so pointers to it and its sprites dangle from here.
  slot = std::make_unique<SpriteAtlas>(name);
  ++reg().generation;
  return *slot;
}

SpriteAtlas* SpriteAtlases::find(const std::string& name) {
  auto it = reg().atlases.find(name);
  return it == reg().atlases.end() ? nullptr : it->second.get();
}

const Sprite* SpriteAtlases::findSprite(const std::string& atlas, const std::string& sprite) {
  SpriteAtlas* a = find(atlas);
  return a ? a->find(sprite) : nullptr;
}

const Sprite* SpriteAtlases::findSprite(const std::string& path) {
  const size_t slash = path.find('/');
  // The first slash splits the path: "A/b/c" means sprite "b/c" in atlas "A".
  if (slash == std::string::npos) return nullptr;
  return findSprite(path.substr(0, slash), path.substr(slash + 1));
}

void SpriteAtlases::clear() {
  reg().atlases.clear();
  ++reg().generation;
}

uint64_t SpriteAtlases::generation() { return reg().generation; }
void SpriteAtlases::invalidate() { ++reg().generation; }

}  // namespace engine
