/*
 * Chooses the engine's target frame rate and, if asked, measures the real one. The fps field
 * applies at creation; after that ChangeFps picks 30 or 60 from the shared power-saving flag.
 */
#include "game/settings/FpsMsg.h"

#include "engine/app/Time.h"
#include "game/core/EventSystemEx.h"
#include "game/settings/SettingsEvents.h"

void FpsMsg::onCreate() { engine::Time::setTargetFrameRate(fps); }

void FpsMsg::onStart() {
  EventSystemEx::Register<EGameEvent::SettingSwitch>(EventSystemEx::PayloadHandler::Of<&FpsMsg::SettingSwitch>(this));
  EventSystemEx::Register<EGameEvent::ChangeFps>(EventSystemEx::EventHandler::Of<&FpsMsg::EsChangeFps>(this));
  _registered = true;
}

void FpsMsg::onDestroy() {
  // onStart may not have run, in which case there is nothing to unregister.
  if (!_registered) return;
  EventSystemEx::UnRegister<EGameEvent::SettingSwitch>(EventSystemEx::PayloadHandler::Of<&FpsMsg::SettingSwitch>(this));
  EventSystemEx::UnRegister<EGameEvent::ChangeFps>(EventSystemEx::EventHandler::Of<&FpsMsg::EsChangeFps>(this));
}

void FpsMsg::SettingSwitch(const EventSettingSwitch& e) {
  if (e.SettingType != ESettingType::PowerSaving) return;
  // An unchanged state leaves the target alone, so announcing "off" at start-up keeps the creation
  // rate until ChangeFps is requested.
  if (e.State == _isPowerSaving) return;
  _isPowerSaving = e.State;
  ChangeFps();
}

void FpsMsg::ChangeFps() { engine::Time::setTargetFrameRate(_isPowerSaving ? 30 : 60); }

void FpsMsg::onUpdate() {
  if (!isShowFps) return;
  _accum += engine::Time::unscaledDeltaTime();
  ++_frames;
  if (_accum >= updateRateTime && _accum > 0.f) {
    // Divides by the time really elapsed, not the interval: 63 frames in 1.05 seconds reads 60.
    _measured = static_cast<float>(_frames) / _accum;
    _accum = 0.f;
    _frames = 0;
  }
}
