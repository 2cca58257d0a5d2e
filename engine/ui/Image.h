// Image: draws a sprite (or a plain rectangle in its colour when it has none) over its
// rect. Simple images stretch the sprite (optionally keeping its aspect); sliced images
// keep the sprite's border at its pixel size and stretch the middle; filled images show a
// part of the sprite given by the fill amount (0..1): horizontally, vertically, or as a
// clock sweep around the centre.
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type : int { Simple, Sliced, Filled };
  enum class FillMethod : int { Horizontal, Vertical, Radial360 };

  const char* typeName() const override { return "Image"; }

  // The sprite by atlas and name; none when either is missing (the image then draws a
  // plain rectangle). Lookups are repeated when atlases change.
  void setSprite(const std::string& atlas, const std::string& sprite);
  void setSprite(const Sprite* sprite);
  void clearSprite() { setSprite(nullptr); }
  const Sprite* sprite() const;

  Type type() const { return _type; }
  void setType(Type t);
  FillMethod fillMethod() const { return _fillMethod; }
  void setFillMethod(FillMethod m);
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin() const { return _fillOrigin; }
  void setFillOrigin(int o);
  bool fillClockwise() const { return _fillClockwise; }
  void setFillClockwise(bool cw);
  float fillAmount() const { return _fillAmount; }
  void setFillAmount(float f);
  bool preserveAspect() const { return _preserveAspect; }
  void setPreserveAspect(bool on);

  // Sets the rect's size to the sprite's pixel size (no sprite: unchanged).
  void setNativeSize();
  Vec2 preferredSize() override;
  const Bitmap* texture() const override;

 protected:
  void buildMesh(std::vector<UiVertex>& out, const Rect& r, float scale) override;
  bool meshStale(float scale) const override;

 private:
  void buildFilled(std::vector<UiVertex>& out, const Rect& r, const Vec4& uv, Color32 c) const;
  std::string _atlas, _spriteName;
  mutable const Sprite* _sprite = nullptr;
  mutable uint64_t _spriteGeneration = 0;
  bool _byName = false;
  uint64_t _builtGeneration = 0;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  float _fillAmount = 1.f;
  bool _preserveAspect = false;
};

}  // namespace engine
