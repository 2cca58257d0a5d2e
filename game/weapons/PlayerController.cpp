/*
 * Keeps the single player's state and links it to the rest of the game, mostly through events.
 * Creation publishes the player, its node and its arm through statics and hooks, which zombies and
 * refugees use without knowing this class; destruction takes them back. Between the two, events
 * reset the hit points for a stage, place or slide the node, and fetch a weapon from the pool
 * under the arm. Hits and death go out as events with a sound.
 */
#include "game/weapons/PlayerController.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/MissionModel.h"
#include "game/camera/AimCamera.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/RefugeeNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameDebug.h"
#include "game/data/StageSo.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PrefabCreateInt.h"
#include "game/weapons/PlayerRotation.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

void PlayerController::onCreate() {
  _player = this;
  _tfPlayer = &node();
  if (!playerRotation) playerRotation = node().getComponentInChildren<PlayerRotation>();
  // Without an arm the player's own node stands in, so a pooled weapon still has a parent.
  _armRoot = playerRotation ? &playerRotation->node() : &node();
  CurHp = MaxHp;
  CharacterMsg::Player = this;
  CharacterMsg::AttackPosHook = [] { return GetAttackPos(); };
  RefugeeNpc::CameraPosHook = [] { return AimCamera::CameraPos(); };
  EventSystemEx::Register<EGameEvent::GameFsmLoadStage>(H::Of<&PlayerController::EsGameFsmLoadStage>(this));
  EventSystemEx::Register<EGameEvent::RequestSwitchWeapon>(PH::Of<&PlayerController::EsSwitchWeapon>(this));
  EventSystemEx::Register<EGameEvent::GameFsmRefuges>(H::Of<&PlayerController::EsGameFsmRefuges>(this));
  EventSystemEx::Register<EGameEvent::SyncPlayerBirthInfo>(H::Of<&PlayerController::EsSyncPlayerBirthInfo>(this));
  EventSystemEx::Register<EGameEvent::PlayerMovePos>(PH::Of<&PlayerController::EsPlayerMove>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(H::Of<&PlayerController::EsGameFsmBattleClear>(this));
}

void PlayerController::onDestroy() {
  // Each handler is removed with the same event, method and instance it was registered with in
  // onCreate; a handler added there needs its line here.
  EventSystemEx::UnRegister<EGameEvent::GameFsmLoadStage>(H::Of<&PlayerController::EsGameFsmLoadStage>(this));
  EventSystemEx::UnRegister<EGameEvent::RequestSwitchWeapon>(PH::Of<&PlayerController::EsSwitchWeapon>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmRefuges>(H::Of<&PlayerController::EsGameFsmRefuges>(this));
  EventSystemEx::UnRegister<EGameEvent::SyncPlayerBirthInfo>(H::Of<&PlayerController::EsSyncPlayerBirthInfo>(this));
  EventSystemEx::UnRegister<EGameEvent::PlayerMovePos>(PH::Of<&PlayerController::EsPlayerMove>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(H::Of<&PlayerController::EsGameFsmBattleClear>(this));
  _moveTween.kill();
  // The statics are cleared only while they still belong to this player. If another one was
  // created before this one went, its registration stays.
  if (_player == this) {
    if (CharacterMsg::Player == this) CharacterMsg::Player = nullptr;
    CharacterMsg::AttackPosHook = nullptr;
    RefugeeNpc::CameraPosHook = nullptr;
    _player = nullptr;
    _tfPlayer = nullptr;
    _armRoot = nullptr;
  }
  CharacterBase::onDestroy();
}

void PlayerController::EsGameFsmLoadStage() {
  CurHp = MaxHp;
  IsDead = false;
  IsHeadDeath = false;
  Attacker = nullptr;
  SetInvincible(GameDebug::PlayerInvincible());
}

void PlayerController::EsSyncPlayerBirthInfo() { node().setPosition(MissionModel::PlayerBirthPos()); }

void PlayerController::EsSwitchWeapon(const EdSwitchWeapon& data) {
  const auto& e = data;
  std::function<void()> loadCall = e.LoadCall;
  // Numbers the request so that a late answer cannot replace a newer choice. If request 1 is
  // answered after request 2 was made, 1 no longer equals _switchRequest and _weapon is left
  // alone. The weapon that arrived is still initialised and its LoadCall still runs.
  const uint64_t request = ++_switchRequest;
  PoolItemMsg::GetObj("pkGun" + std::to_string(e.WeaponId), _armRoot, nullptr, std::make_shared<PrefabCreateInt>(e.WeaponId),
                      [this, loadCall, request](PrefabObject* obj) {
                        auto* weapon = obj->node().getComponent<WeaponControllerBase>();
                        if (!weapon) return;
                        if (request == _switchRequest) _weapon = weapon;
                        weapon->InitData(this);
                        if (loadCall) loadCall();
                      });
}

void PlayerController::EsPlayerMove(const EdPlayerMove& e) {
  // The old slide must stop first, or two tweens would move the same node.
  _moveTween.kill();
  // The callback itself (a tween skips an empty one): wrapping it would allocate mid-battle.
  _moveTween = engine::Tweens::moveLocal(node(), e.EndValue, e.Duration).onComplete(e.Callback);
}

void PlayerController::ResetTf() {
  node().setLocalPosition(engine::Vec3(0.f));
  node().setLocalEulerAngles(engine::Vec3(0.f));
}

void PlayerController::EsGameFsmBattleClear() {
  // This is a local position, so the height of 2.8 counts from the parent node. Other exit types
  // leave the player where it stands.
  if (GameFsm::ExitType() == EBattingExitType::Refuge) node().setLocalPosition(engine::Vec3(0.f, 2.8f, 0.f));
}

void PlayerController::CharacterHit() {
  // The base class goes first, so the log and the event below carry CurHp as it stands after its
  // handling of the hit.
  CharacterBase::CharacterHit();
  engine::Log::debug("Player", "hit: ", CurHp, " hit points left (frame ", engine::Time::frameCount(), ")");
  EventSystemEx::Send<EGameEvent::PlayerUnderAttack>(EventInt(CurHp));
  PoolAudioMsg::PlaySound2d("pks_playerUnderAttack");
}

void PlayerController::CharacterDeath() {
  engine::Log::debug("Player", "killed by ", Attacker ? "a zombie" : "nothing");
  // Listeners get the final hit points before they hear of the death.
  EventSystemEx::Send<EGameEvent::PlayerUnderAttack>(EventInt(CurHp));
  EventSystemEx::Send<EGameEvent::PlayerDeath>(EdAttacker(Attacker));
  PoolAudioMsg::PlaySound2d("pks_playerDeath");
}

engine::Vec3 PlayerController::GetAttackPos() {
  const engine::Vec3 p = _tfPlayer ? _tfPlayer->position() : engine::Vec3(0.f);
  const auto& offset = MissionModel::PlayerTfInfo().PlayerAngleOffset;
  // The offsets are degrees, with yaw 0 along +z. Bounds of -60 and 60 leave -32 to 32 to draw
  // from; a yaw of 30 puts the point 2 units along x and about 3.46 along z. The height stays the
  // player's own.
  const float yaw = glm::radians(engine::Random::range(offset.Left + 28.f, offset.Right - 28.f));
  return engine::Vec3(p.x + 4.f * std::sin(yaw), p.y, p.z + 4.f * std::cos(yaw));
}
