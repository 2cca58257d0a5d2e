#include "game/stage/GameLight.h"

#include "engine/render/DirectionalLight.h"
#include "engine/scene/Node.h"
#include "game/core/EventSystemEx.h"
#include "game/data/SettingModel.h"
#include "game/settings/SettingsEvents.h"

namespace {
using PH = EventSystemEx::PayloadHandler;
}

void GameLight::onCreate() {
  _light = node().getComponent<engine::DirectionalLight>();
  // A light made after the saved settings were announced (the hub's, a stage's) takes the
  // stored setting, not the last announcement it never heard.
  if (SettingModel::Instance()) _shadowsOn = SettingModel::GetState(ESettingType::Shadow);
  if (_light) _light->setCastShadows(_shadowsOn);
  EventSystemEx::Register<EGameEvent::SettingSwitch>(PH::Of<&GameLight::SettingSwitch>(this));
}

void GameLight::onDestroy() { EventSystemEx::UnRegister<EGameEvent::SettingSwitch>(PH::Of<&GameLight::SettingSwitch>(this)); }

void GameLight::SettingSwitch(const EventSettingSwitch& e) {
  if (e.SettingType != ESettingType::Shadow) return;
  _shadowsOn = e.State;
  if (_light) _light->setCastShadows(e.State);
}
