/*
 * Looks up a feedback kind's level and duration, turns the level into a strength and passes both
 * to the haptics. The tables and the on flag are static and set up by Init; until then Play finds
 * no entry and does nothing.
 */
#include "game/settings/VibrationMsg.h"

#include "engine/services/Haptics.h"
#include "game/core/EventSystemEx.h"
#include "game/settings/SettingsEvents.h"

void VibrationMsg::Init() {
  _instance = this;
  _isState = false;
  Intensity.clear();
  // Level 3 maps to 0.3, so ShootHead plays at about that strength for 0.8 seconds.
  for (int level = 1; level <= 10; ++level) Intensity[level] = static_cast<float>(level) * 0.1f;
  Vibration = {
      {EVibrationType::Reload, {1, 0.03f}}, {EVibrationType::ShootHead, {3, 0.8f}},    {EVibrationType::GunFire, {2, 0.05f}},
      {EVibrationType::GunHit, {4, 0.1f}},  {EVibrationType::NormalDeath, {5, 0.15f}},
  };
  EventSystemEx::Register<EGameEvent::SettingSwitch>(EventSystemEx::PayloadHandler::Of<&VibrationMsg::SettingSwitch>(this));
}

void VibrationMsg::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::SettingSwitch>(EventSystemEx::PayloadHandler::Of<&VibrationMsg::SettingSwitch>(this));
  // A newer instance may have taken over the pointer, and it must not be cleared from here.
  if (_instance == this) _instance = nullptr;
}

void VibrationMsg::SettingSwitch(const EventSettingSwitch& e) {
  if (e.SettingType == ESettingType::Vibration) _isState = e.State;
}

void VibrationMsg::Play(EVibrationType type) {
  auto it = Vibration.find(type);
  if (it == Vibration.end()) return;
  PlayVibration(it->second.IntensityLevel, it->second.Duration);
}

void VibrationMsg::PlayVibration(int intensityLevel, float duration) {
  // The empty test also protects the begin and rbegin reads below, which need at least one entry.
  if (!_isState || Intensity.empty()) return;
  float intensity;
  // The map is sorted by level, so its first entry is level 1 and its last level 10: level 0 plays
  // at 0.1 and level 12 at 1.0.
  if (intensityLevel <= 0)
    intensity = Intensity.begin()->second;
  else if (intensityLevel > 10)
    intensity = Intensity.rbegin()->second;
  else
    intensity = Intensity[intensityLevel];
  engine::Haptics::playContinuous(intensity, 1.0f, duration);
}

void VibrationMsg::ResetForTests() {
  _isState = false;
  _instance = nullptr;
  Intensity.clear();
  Vibration.clear();
}
