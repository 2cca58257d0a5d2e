/*
 * Publishes the debug switch on creation and may send one stage jump at start; a duplicate does
 * neither.
 */
#include "game/core/GameDebug.h"

#include "game/core/CoreEvents.h"
#include "game/core/EventSystemEx.h"

void GameDebug::onCreate() {
  if (!SingletonAwake()) return;
  // Copied once, so changing isDebug later does not affect IsDebug().
  _isDebug = isDebug;
}

void GameDebug::onStart() {
  if (!IsTheInstance()) return;
  if (isDebug && isJumpStage) EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(jumpStage));
}
