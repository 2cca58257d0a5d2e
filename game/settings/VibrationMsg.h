// VibrationMsg: plays haptic feedback by kind, each a fixed intensity level and duration,
// while vibration is switched on (it starts off until the settings are announced).
#pragma once
#include <map>

#include "engine/app/StaticReset.h"
#include "game/core/EventData.h"
#include "game/core/ManagerBase.h"
#include "game/settings/EVibrationType.h"
#include "game/settings/SettingsEvents.h"

class VibrationMsg : public ManagerBase {
 public:
  struct VibrationData {
    int IntensityLevel;
    float Duration;
  };
  const char* typeName() const override { return "VibrationMsg"; }

  static void Play(EVibrationType type);
  // Clamps the level to 1..10, maps it to 0.1..1.0 and asks the haptics for that feel.
  static void PlayVibration(int intensityLevel, float duration);
  static bool IsOn() { return _isState; }
  static VibrationMsg* InstanceOf() { return _instance; }
  // Back to the state before the first VibrationMsg (between test runs).
  static void ResetForTests();
  HG_STATIC_RESET(VibrationMsg, ResetForTests);

 protected:
  void Init() override;
  void onDestroy() override;

 private:
  void SettingSwitch(const EventSettingSwitch& e);
  static inline bool _isState = false;
  static inline VibrationMsg* _instance = nullptr;
  static inline std::map<int, float> Intensity;
  static inline std::map<EVibrationType, VibrationData> Vibration;
};
