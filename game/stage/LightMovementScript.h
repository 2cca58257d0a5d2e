// LightMovementScript: a flickering light (a lamp swinging in the wind, a fire): while
// active it drifts about its start point and its intensity follows smooth noise between
// minIntensity and maxIntensity. It starts when the battle is ready (and at battle entry,
// since the flow never announces "ready") and stops when the battle is cleared.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class PointLight;
}

class LightMovementScript : public engine::Component {
 public:
  const char* typeName() const override { return "LightMovementScript"; }

  engine::Vec3 StartPos{0.f};
  engine::Vec3 randomPos{0.f};
  float minIntensity = 0.25f, maxIntensity = 0.5f;
  float random = 0.f;
  float TimeSinceRandomRefresh = 9999.f;

  bool Active() const { return _isActive; }
  void StartFlicker();
  void StopFlicker() { _isActive = false; }
  // One frame of flicker.
  void Step(float dt);
  // Smooth 2D noise in about [0, 1].
  static float PerlinNoise(float x, float y);

 protected:
  void onCreate() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  engine::PointLight* _light = nullptr;
  bool _isActive = false;
  float _time = 0.f;
};
