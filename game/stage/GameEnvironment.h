// GameEnvironment: a battle scene's lighting and air. On SyncEnvironment (the scene has
// loaded) it applies the current stage's environment record: linear fog, the flat ambient
// colour, the general light and the light on targets, the camera background (and tells the
// lightning which background to return to). A stage whose record is empty gets the scene's
// own mood from its layout. Entering the hub switches both lights and the stage's fog off.
#pragma once
#include "engine/scene/Component.h"
#include "game/core/EventData.h"
#include "game/data/StageSo.h"

namespace engine {
class DirectionalLight;
class Camera;
}  // namespace engine

class GameEnvironment : public engine::Component {
 public:
  const char* typeName() const override { return "GameEnvironment"; }

  // --- authored
  engine::DirectionalLight* commonLight = nullptr;
  engine::DirectionalLight* targetLight = nullptr;
  // The camera whose background follows the record (the main camera when none is set).
  engine::Camera* curCamera = nullptr;

  void SetGameEnvironment(const GameEnvironmentInfo& info);
  // The scene's present settings read back into a record (stage authoring).
  GameEnvironmentInfo GetGameEnvironmentInfo() const;
  SceneLightInfo GetNormalLightInfo() const;
  SceneLightInfo GetTargetLightInfo() const;
  SceneFogInfo GetSceneFogInfo() const;
  SceneCameraInfo GetSceneCameraInfo() const;
  // The record applied last.
  static const GameEnvironmentInfo& EnvironmentInfo() { return _environmentInfo; }
  // True when a record carries nothing (a stage that leaves the mood to its scene).
  static bool IsEmpty(const GameEnvironmentInfo& info);

 protected:
  void onCreate() override;
  void onDestroy() override;
  bool wantsUpdate() const override { return false; }

 private:
  void EsSyncEnvironment();
  void EsGameFsmRefuges();
  static void ApplyLight(engine::DirectionalLight* light, const SceneLightInfo& info);
  static SceneLightInfo ReadLight(const engine::DirectionalLight* light);
  static inline GameEnvironmentInfo _environmentInfo;
};
