/*
 * Counts head-shot kills in a row and shows each new total in a pop-up. The battle events switch
 * counting on and off; while it is on, a qualifying death restarts the countdown, raises the count
 * and hands it to the pop-up in a UiInt record. PrefabUpdate runs the countdown and zeroes the
 * count when it ends.
 */
#include "game/ui/UiShootHeadMsg.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/CharactersEvents.h"
#include "game/data/LdCenter.h"
#include "game/flow/FlowEvents.h"
#include "game/ui/UiManager.h"

void UiShootHeadMsg::PrefabEvent() {
  AddEvent<EGameEvent::GameFsmBattling>(EventSystemEx::EventHandler::Static<&UiShootHeadMsg::StartBattling>());
  AddEvent<EGameEvent::GameFsmBattleClear>(EventSystemEx::EventHandler::Static<&UiShootHeadMsg::BattleClear>());
  AddEventEx<EGameEvent::CharacterDeath, &UiShootHeadMsg::EsCharacterDeath>(this);
}

// A zombie killed by a head shot during the battle counts towards the streak.
void UiShootHeadMsg::EsCharacterDeath(IEventData& data) {
  // The event's payload is the dying character itself, so the cast also filters out deaths that
  // are not a CharacterNpc's.
  auto* npc = dynamic_cast<CharacterNpc*>(&data);
  if (!_isEnable || !npc || !npc->IsHeadDeath || !IsZombieType(npc->CharacterType)) return;
  ShowUiShootHeadAni();
}

void UiShootHeadMsg::StartBattling() {
  _isEnable = true;
  _curKillCount = 0;
}

void UiShootHeadMsg::BattleClear() { _isEnable = false; }

void UiShootHeadMsg::PrefabUpdate() {
  if (!_isEnable) return;
  _timeDown -= engine::Time::deltaTime();
  if (_timeDown <= 0.f) _curKillCount = 0;
}

namespace {
// A few payload records reused in turn: the close-up reads its count when it is shown, and a
// streak shows one every kill in the middle of a battle.
std::array<std::shared_ptr<UiInt>, 4>& Counts() {
  static std::array<std::shared_ptr<UiInt>, 4> counts = [] {
    std::array<std::shared_ptr<UiInt>, 4> a;
    for (auto& c : a) c = std::make_shared<UiInt>(0);
    return a;
  }();
  return counts;
}
}  // namespace

void UiShootHeadMsg::Prepare() {
  for (const auto& c : Counts()) UiManager::PrepareTipsCell(c);
}

void UiShootHeadMsg::ShowUiShootHeadAni() {
  // Each kill restarts the full time. If shootHeadTime were 3, kills at 0 and 2 seconds would show
  // 1 and 2, and one at 6 seconds would show 1 again, the countdown having run out at 5. Without a
  // config the time is 0, so the next update ends the streak.
  _timeDown = LdCenter::LdConfig ? static_cast<float>(LdCenter::LdConfig->shootHeadTime) : 0.f;
  ++_curKillCount;
  static size_t next = 0;
  // The four records go round as 0, 1, 2, 3, 0, so a pop-up must have read its count before the
  // fourth kill after its own.
  const std::shared_ptr<UiInt>& count = Counts()[next++ % Counts().size()];
  count->Value = _curKillCount;
  UiManager::AddTipsCell("pkUiShootHeadDeathAni2", nullptr, count);
}

void UiShootHeadMsg::ResetForTests() {
  _curKillCount = 0;
  _timeDown = 0.f;
  _isEnable = false;
}

void UiShootHeadDeathAni::PrefabShow() {
  PrefabUi::PrefabShow();
  const auto* count = UiDataAs<UiInt>();
  char text[32];
  std::snprintf(text, sizeof text, "KILLS X %d", count ? count->Value : 0);
  if (_text) _text->setText(text);
  // The words pop where they stand (above the crosshair).
  engine::Node& words = _text ? _text->node() : node();
  // An earlier scale tween on the words would pull against the one started below.
  engine::Tweens::killTarget(&words);
  words.setLocalScale(engine::Vec3(2.f));
  engine::Tweens::scale(words, engine::Vec3(1.f), 0.25f).setEase(engine::Ease::OutBack).setUnscaled();
  // Unscaled like the pop, so slowed game time does not stretch the showing; the 0.25 second pop
  // is over well before Life ends.
  engine::Tweens::delay(Life).setOwner(&node()).setUnscaled().onComplete([this] {
    if (IsActive) UiManager::Remove(this);
  });
}
