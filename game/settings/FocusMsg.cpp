/*
 * Mutes the audio while the window is away and calls the PauseBattle hook if a battle is running.
 */
#include "game/settings/FocusMsg.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "game/flow/GameFsm.h"

void FocusMsg::Init() {
  if (auto* e = engine::Engine::instance())
    _listener = e->addWindowStateListener([](bool focused, bool minimized) { WindowState(focused, minimized); });
}

void FocusMsg::onDestroy() {
  // A zero id means Init found no engine and registered nothing.
  if (auto* e = engine::Engine::instance(); e && _listener) e->removeWindowStateListener(_listener);
  _listener = 0;
}

void FocusMsg::WindowState(bool focused, bool minimized) {
  const bool away = !focused || minimized;
  engine::Audio::setMuted(away);
  // Coming back unmutes but does not resume the battle.
  if (away && GameFsm::CurEGameState() == EGameFsmState::Battling && PauseBattle) PauseBattle();
}
