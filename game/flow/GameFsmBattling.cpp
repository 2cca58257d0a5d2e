/*
 * Starts the fight. StartBattle runs before the GameFsmBattling event is sent, so its listeners
 * find the mission model already started; the fps event and the entry sound come after both.
 */
#include "game/flow/GameFsmBattling.h"

#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolEvents.h"
#include "game/settings/SettingsEvents.h"
#include "game/weapons/WeaponsEvents.h"

void GameFsmBattling::OnEnter() {
  EventSystemEx::Send<EGameEvent::PlayMusic>(EventString("Scene"));
  EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
  MissionModel::StartBattle();
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  EventSystemEx::Send<EGameEvent::ChangeFps>();
  PoolAudioMsg::PlaySound2d("pksUiBattleEnter");
}
