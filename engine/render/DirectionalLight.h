// DirectionalLight: sunlight or moonlight. Its light travels along its node's forward (+Z)
// axis, so the node's rotation (Euler angles from the stage's environment record) aims it.
// The first live light with castShadows on is the main light: it casts the one shadow map,
// unless RenderSettings::shadows is off. Up to four directional lights are applied.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  const char* typeName() const override { return "DirectionalLight"; }

  const Vec3& color() const { return _color; }
  void setColor(const Vec3& c) { _color = c; }
  float intensity() const { return _intensity; }
  void setIntensity(float i) { _intensity = i; }
  bool castShadows() const { return _castShadows; }
  void setCastShadows(bool on) { _castShadows = on; }
  // World direction the light travels in.
  Vec3 direction() const;

  // The light that casts the shadow map this frame (nullptr: none).
  static DirectionalLight* shadowCaster();

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  Vec3 _color{1.f, 0.96f, 0.88f};
  float _intensity = 1.f;
  bool _castShadows = true;
};

}  // namespace engine
