/*
 * Two bus events drive this display: loading a stage puts it back to 100, and an attack on the
 * player starts the flash, the heart's drain and the number's change. _shownHp carries the last
 * reported health from one hit to the next.
 */
#include "game/ui/UiPlayerHp.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventSystemEx.h"
#include "game/core/ExtensionMethod.h"
#include "game/flow/FlowEvents.h"
#include "game/ui/UiManager.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

void UiPlayerHp::Bind() {
  if (_bound) return;
  _bound = true;
  EventSystemEx::Register<EGameEvent::GameFsmLoadStage>(H::Of<&UiPlayerHp::EsLoadStage>(this));
  EventSystemEx::Register<EGameEvent::PlayerUnderAttack>(PH::Of<&UiPlayerHp::EsPlayerUnderAttack>(this));
}

void UiPlayerHp::onDestroy() {
  if (!_bound) return;
  EventSystemEx::UnRegister<EGameEvent::GameFsmLoadStage>(H::Of<&UiPlayerHp::EsLoadStage>(this));
  EventSystemEx::UnRegister<EGameEvent::PlayerUnderAttack>(PH::Of<&UiPlayerHp::EsPlayerUnderAttack>(this));
  _fill.kill();
}

void UiPlayerHp::EsLoadStage() {
  _fill.kill();
  _shownHp = 100;
  if (igmHeard) igmHeard->setFillAmount(1.f);
  if (tHp) tHp->setText("100");
}

void UiPlayerHp::EsPlayerUnderAttack(const EventInt& data) {
  const int hp = data.Value;
  UiManager::AddTipsCell("pkUiPlayerBlood");
  _fill.kill();
  // The fill is a fraction of a fixed 100: with 65 left the heart drains to 0.65.
  if (igmHeard) _fill = engine::UiTweens::fillAmount(*igmHeard, static_cast<float>(hp) / 100.f, 0.8f);
  if (tHp) ExtensionMethod::ChangeIntNumber(*tHp, _shownHp, hp);
  // Stored last, because the count above starts from the old value: after a hit from 100 to 80,
  // the next one counts from 80.
  _shownHp = hp;
}
