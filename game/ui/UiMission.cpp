/*
 * Shows the mission text and the kill counter in two groups that are faded by events. Bind hides
 * both and subscribes; ShowUiMission fills the labels and fades the mission text in,
 * GameFsmBattling swaps it for the counter, SyncZombieNum updates the counter, and
 * GameFsmBattleClear fades it out.
 */
#include "game/ui/UiMission.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/MissionModel.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharactersEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/ui/UiEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
}

// The view points into the shared buffer and is overwritten by the next call, so use or copy the
// text at once.
std::string_view UiMission::CounterText(int killed, int total) {
  // Written into one buffer: the counter changes at every kill, in the middle of a battle.
  static char text[64];
  const int n = std::snprintf(text, sizeof text, " [ <size=48>%d</size> / %d ] ", killed, total);
  // snprintf returns the length it wanted, which can exceed what was written, so it is capped at
  // 63; an error, a negative value, gives an empty text.
  return std::string_view(text, n > 0 ? std::min<size_t>(static_cast<size_t>(n), sizeof text - 1) : 0);
}

void UiMission::Bind() {
  if (_bound) return;
  // Also tells onDestroy whether there is anything to unregister.
  _bound = true;
  if (cgMission) cgMission->setAlpha(0.f);
  if (cgZombies) cgZombies->setAlpha(0.f);
  EventSystemEx::Register<EGameEvent::ShowUiMission>(H::Of<&UiMission::EsShowUiMission>(this));
  EventSystemEx::Register<EGameEvent::SyncZombieNum>(H::Of<&UiMission::EsSyncZombieNum>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattling>(H::Of<&UiMission::EsBattling>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(H::Of<&UiMission::EsBattleClear>(this));
}

void UiMission::onDestroy() {
  if (!_bound) return;
  EventSystemEx::UnRegister<EGameEvent::ShowUiMission>(H::Of<&UiMission::EsShowUiMission>(this));
  EventSystemEx::UnRegister<EGameEvent::SyncZombieNum>(H::Of<&UiMission::EsSyncZombieNum>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattling>(H::Of<&UiMission::EsBattling>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(H::Of<&UiMission::EsBattleClear>(this));
  // The tweens act on this screen's nodes and must not outlive it.
  _mission.kill();
  _zombies.kill();
  _shake.kill();
}

void UiMission::EsShowUiMission() {
  if (tTitle) tTitle->setText(MissionModel::Title());
  if (tContents) tContents->setText(MissionModel::Title2());
  if (tZombies0) tZombies0->setText("x" + std::to_string(CharacterMsg::ZombieMaxCount));
  if (tZombies) tZombies->setText(CounterText(CharacterMsg::KilledZombies, CharacterMsg::ZombieMaxCount));
  _mission.kill();
  if (cgMission) _mission = engine::UiTweens::fade(*cgMission, 1.f, 0.6f);
}

void UiMission::EsBattling() {
  // A fade still running from the mission text would work against the new one.
  _mission.kill();
  _zombies.kill();
  if (cgMission) _mission = engine::UiTweens::fade(*cgMission, 0.f, 0.3f);
  if (cgZombies) _zombies = engine::UiTweens::fade(*cgZombies, 1.f, 0.6f);
}

void UiMission::EsSyncZombieNum() {
  if (!tZombies) return;
  _shake.kill();
  // A shake cut short leaves the label at some odd scale; without the reset, rapid kills would
  // start the next shake from there.
  tZombies->node().setLocalScale(engine::Vec3(1.f));
  _shake = engine::Tweens::shakeScale(tZombies->node(), 0.3f, engine::Vec3(0.38f, 0.8f, 0.f), 30, 90.f, true).setUnscaled();
  tZombies->setText(CounterText(CharacterMsg::KilledZombies, CharacterMsg::ZombieMaxCount));
}

void UiMission::EsBattleClear() {
  _zombies.kill();
  if (cgZombies) _zombies = engine::UiTweens::fade(*cgZombies, 0.f, 0.3f);
}
