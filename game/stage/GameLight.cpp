#include "game/stage/GameLight.h"

#include "engine/render/DirectionalLight.h"
#include "engine/scene/Node.h"
#include "game/core/EventSystemEx.h"

namespace {
using PH = EventSystemEx::PayloadHandler;
}

void GameLight::onCreate() {
  _light = node().getComponent<engine::DirectionalLight>();
  if (_light) _light->setCastShadows(_shadowsOn);
  EventSystemEx::Register(EGameEvent::SettingSwitch, PH::Of<&GameLight::SettingSwitch>(this));
}

void GameLight::onDestroy() { EventSystemEx::UnRegister(EGameEvent::SettingSwitch, PH::Of<&GameLight::SettingSwitch>(this)); }

void GameLight::SettingSwitch(IEventData& data) {
  auto& e = static_cast<EventSettingSwitch&>(data);
  if (e.SettingType != ESettingType::Shadow) return;
  _shadowsOn = e.State;
  if (_light) _light->setCastShadows(e.State);
}
