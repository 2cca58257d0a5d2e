// SpriteRenderer: a textured quad in the world (lightning bolts, signs, facing sprites).
// The quad lies in the node's XY plane, is seen from both sides, and takes the node's full
// transform (scale included; a scale of (-1, 1, 1) mirrors it). Its size is the image's
// pixel size / pixelsPerUnit unless `size` is set. Drawn blended after the opaque world,
// unlit and fogged.
//
// Images are a texture id of the render device plus a UV rectangle. The UI module, which
// packs the sprite atlases, installs a resolver so templates can name "atlas"/"sprite";
// a name that does not resolve yet is tried again when the sprite is drawn.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"

namespace engine {

struct SpriteImage {
  uint32_t texture = 0;         // device texture id; 0 draws plain white
  Vec4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1 (v0 at the bottom of the image)
  Vec2 pixelSize{100.f, 100.f};
};

class SpriteRenderer : public Component {
 public:
  using Resolver = std::function<bool(const std::string& atlas, const std::string& sprite, SpriteImage& out)>;

  const char* typeName() const override { return "SpriteRenderer"; }

  const SpriteImage& image() const { return _image; }
  void setImage(const SpriteImage& image);
  // Names an atlas sprite; resolved now if the resolver knows it, else when first drawn.
  void setSprite(const std::string& atlas, const std::string& sprite);
  const std::string& atlasName() const { return _atlas; }
  const std::string& spriteName() const { return _sprite; }
  // Resolves a pending sprite name; true when the image is ready.
  bool resolve();

  Vec4 color{1.f};
  float pixelsPerUnit = 100.f;
  Vec2 size{0.f, 0.f};     // world size before scale; (0, 0): from the image
  Vec2 pivot{0.5f, 0.5f};  // point of the quad at the node's origin
  bool flipX = false, flipY = false;
  bool billboard = false;  // turn to the camera instead of the node's rotation
  BlendMode blend = BlendMode::Alpha;
  bool visible() const { return _visible; }
  void setVisible(bool v) { _visible = v; }
  // Local size of the quad (before the node's scale).
  Vec2 quadSize() const;

  static void setResolver(Resolver resolver);

  int32_t& renderSlot() { return _slot; }

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  SpriteImage _image;
  std::string _atlas, _sprite;
  bool _pending = false;
  bool _visible = true;
  int32_t _slot = -1;
};

}  // namespace engine
