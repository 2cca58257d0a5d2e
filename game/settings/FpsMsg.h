// FpsMsg: the frame-rate control. Sets the target frame rate when created, then follows the
// power-saving setting (30 frames per second when on) and the battle's ChangeFps request
// (60 when power saving is off).
#pragma once
#include "engine/app/StaticReset.h"
#include "engine/scene/Component.h"
#include "game/core/EventData.h"
#include "game/settings/SettingsEvents.h"

class FpsMsg : public engine::Component {
 public:
  const char* typeName() const override { return "FpsMsg"; }

  int fps = 30;                // frame rate set when created
  bool isShowFps = false;      // draw the measured rate in the top-right corner
  float updateRateTime = 1.f;  // seconds of real time between readings

  // Target frame rate: 30 with power saving on, else 60.
  static void ChangeFps();
  static bool IsPowerSaving() { return _isPowerSaving; }
  // The last measured frame rate (when isShowFps is on).
  float MeasuredFps() const { return _measured; }
  static void ResetForTests() { _isPowerSaving = false; }
  HG_STATIC_RESET(FpsMsg, ResetForTests);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void SettingSwitch(const EventSettingSwitch& e);
  void EsChangeFps() { ChangeFps(); }
  static inline bool _isPowerSaving = false;
  bool _registered = false;
  float _accum = 0.f;
  int _frames = 0;
  float _measured = 0.f;
};
