// GameLight: on a shadow-casting light (the hub's lamp, a stage's sun). The shadows setting
// switches its hard shadows on and off; lights without one keep theirs.
#pragma once
#include "engine/scene/Component.h"
#include "game/core/EventData.h"
#include "game/settings/SettingsEvents.h"

namespace engine {
class DirectionalLight;
}

class GameLight : public engine::Component {
 public:
  const char* typeName() const override { return "GameLight"; }
  engine::DirectionalLight* Light() const { return _light; }
  // The setting as last announced (lights made later start from it).
  static bool ShadowsOn() { return _shadowsOn; }

 protected:
  void onCreate() override;
  void onDestroy() override;
  bool wantsUpdate() const override { return false; }

 private:
  void SettingSwitch(const EventSettingSwitch& e);
  engine::DirectionalLight* _light = nullptr;
  static inline bool _shadowsOn = true;
};
