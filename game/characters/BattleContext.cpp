/*
 * Answers each question from its pinned value if there is one, otherwise from the live model or
 * state machine. Pins are independent, so pinning the level alone leaves the rest live.
 */
#include "game/characters/BattleContext.h"

#include "game/battle/MissionModel.h"
#include "game/flow/GameFsm.h"

EGameModeType BattleContext::Mode() { return _pinned.mode ? *_pinned.mode : MissionModel::CurEGameModeType(); }
int32_t BattleContext::Level() { return _pinned.level ? *_pinned.level : MissionModel::CurMissionId(); }
EWeaponType BattleContext::Weapon() { return _pinned.weapon ? *_pinned.weapon : MissionModel::CurWeaponType(); }
// The optional itself is tested, so a pinned false still overrides the state machine.
bool BattleContext::IsBattling() { return _pinned.battling ? *_pinned.battling : GameFsm::CurEGameState() == EGameFsmState::Battling; }
