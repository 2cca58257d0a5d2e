// PointLight: a local light (street lamp, explosion flash, lightning glow) that fades to
// nothing at `range`. No shadows. Up to eight point lights are applied per frame; beyond that
// the brightest at the main camera win.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PointLight : public Component {
 public:
  const char* typeName() const override { return "PointLight"; }

  const Vec3& color() const { return _color; }
  void setColor(const Vec3& c) { _color = c; }
  float intensity() const { return _intensity; }
  void setIntensity(float i) { _intensity = i; }
  float range() const { return _range; }
  void setRange(float r) { _range = r; }

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  Vec3 _color{1.f, 0.85f, 0.6f};
  float _intensity = 1.f;
  float _range = 10.f;
};

}  // namespace engine
