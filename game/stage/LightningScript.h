// LightningScript: lightning over a storm scene. Once the first battle is entered it strikes
// again and again: a flash (the flash light on, the camera's background lit, a bolt shown for
// an instant), a short gap, a second flash with thunder, then a pause of 5 to 15 s. The
// camera is the one the aim camera announces at battle entry; without one only the light and
// the bolt flash.
#pragma once
#include <vector>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventData.h"
#include "game/data/StageSo.h"

namespace engine {
class Camera;
class Node;
class DirectionalLight;
}  // namespace engine

class LightningScript : public engine::Component {
 public:
  const char* typeName() const override { return "LightningScript"; }

  // --- authored
  float minIntensity = 1.f, maxIntensity = 3.f;
  float lightDuration = 0.025f;
  float minFlashDelay = 0.05f, maxFlashDelay = 2.f;
  float minDelay = 5.f, maxDelay = 15.f;
  engine::Vec4 mainBackgroundColor{0.f, 0.f, 0.f, 1.f};
  engine::Vec4 lightningBackgroundColor{0.8f, 0.85f, 0.95f, 1.f};
  float minSize = 0.6f, maxSize = 1.4f;
  engine::DirectionalLight* lightObject = nullptr;
  std::vector<engine::Node*> lightningSprites;  // bolt shapes; one is shown per flash

  // --- state
  float delay = 0.f, flashDelay = 0.f;
  bool isWaiting = false;
  engine::Camera* gunCamera = nullptr;
  engine::Vec3 lightningPos{0.f};
  float lightningScale = 1.f;

  // Lightning is enabled for the whole run once a battle has been entered.
  static bool Begin() { return _begin; }
  static void SetBegin(bool on) { _begin = on; }
  // True while a flash is lit (tests and the sky look at it).
  bool Flashing() const { return _phase == Phase::Flash1 || _phase == Phase::Flash2; }
  // Advances the strike by dt seconds (the per-frame work).
  void Step(float dt);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  enum class Phase { Idle, Flash1, Gap, Flash2, Pause };
  void FlashOn(bool thunder);
  void FlashOff();
  void EsSyncMainCamera(const EventCamera& e);
  void EsBattleEnter() { _begin = true; }
  void EsSyncMainCameraColor(const SceneCameraInfo& e);

  Phase _phase = Phase::Idle;
  float _wait = 0.f;
  engine::Node* _shown = nullptr;
  static inline bool _begin = false;
};
