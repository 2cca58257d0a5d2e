/*
 * Holds the image a sprite is drawn with and looks up named ones through a single shared resolver,
 * entering the component in the scene's sprite list while it is enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderScene.h"

namespace engine {
namespace {
SpriteRenderer::Resolver& resolver() {
  static SpriteRenderer::Resolver r;
  return r;
}
}  // namespace

void SpriteRenderer::setResolver(Resolver r) { resolver() = std::move(r); }

void SpriteRenderer::setImage(const SpriteImage& image) {
  _image = image;
  _pending = false;
}

void SpriteRenderer::setSprite(const std::string& atlas, const std::string& sprite) {
  _atlas = atlas;
  _sprite = sprite;
  _pending = true;
  resolve();
}

// A failed lookup keeps the previous image and leaves the name pending, so a later call tries
// again.
bool SpriteRenderer::resolve() {
  if (!_pending) return true;
  if (!resolver()) return false;
  SpriteImage img;
  if (!resolver()(_atlas, _sprite, img)) return false;
  _image = img;
  _pending = false;
  return true;
}

Vec2 SpriteRenderer::quadSize() const {
  // Both sides must be positive to count; otherwise a 200 x 50 pixel image at 100 pixels per unit
  // gives 2 x 0.5.
  if (size.x > 0.f && size.y > 0.f) return size;
  const float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
  return _image.pixelSize / ppu;
}

void SpriteRenderer::onEnable() { RenderScene::get().sprites.add(this, _slot); }
void SpriteRenderer::onDisable() {
  RenderScene::get().sprites.remove(_slot, [](SpriteRenderer* s) -> int32_t& { return s->renderSlot(); });
}

}  // namespace engine
