/*
 * Runs one pooled weapon from the moment it is handed out until the battle is cleared: its stats,
 * animation states, shots and aim cameras. PrefabAwake looks up the triggers and binds handlers to
 * the animation graph, PrefabEnable picks the weapon by id, and InitData then loads the stats, so
 * it has to come after enabling. Game events and touches set triggers, and the graph's animation
 * events come back through OnAniEvent. Firing is split in two: WeaponFire counts the round and
 * FireRound launches it.
 */
#include "game/pool/GamePrefabObject.h"
#include "game/weapons/WeaponControllerBase.h"

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "game/ads/AdsLogic.h"
#include "game/battle/MissionModel.h"
#include "game/camera/AimCamera.h"
#include "game/camera/CameraEvents.h"
#include "game/camera/GameCameraLogic.h"
#include "game/camera/GunCamera.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/CharactersEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/data/WeaponModel.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PrefabCreateInt.h"
#include "game/settings/VibrationMsg.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/SniperBullet.h"
#include "game/weapons/WeaponFsmAimFire.h"
#include "game/weapons/WeaponFsmAimFireEnd.h"
#include "game/weapons/WeaponFsmAimIn.h"
#include "game/weapons/WeaponFsmAimOut.h"
#include "game/weapons/WeaponFsmAimPose.h"
#include "game/weapons/WeaponFsmEnterBegin.h"
#include "game/weapons/WeaponFsmEnterTakeOut.h"
#include "game/weapons/WeaponFsmExitHolster.h"
#include "game/weapons/WeaponFsmExitLookAt.h"
#include "game/weapons/WeaponFsmIdle.h"
#include "game/weapons/WeaponFsmIdleInspect.h"
#include "game/weapons/WeaponFsmReloadClose.h"
#include "game/weapons/WeaponFsmReloadOpen.h"
#include "game/weapons/WeaponFsmReloadOutOf.h"
#include "game/weapons/WeaponFsmReloadRocket.h"
#include "game/weapons/WeaponFsmReloadRocketNull.h"
#include "game/weapons/WeaponState.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using S = EWeaponFsmState;
}

// PrefabEnable gives the model a pointer to this weapon and PrefabDisable does not take it back,
// so it has to be withdrawn before the object goes away.
WeaponControllerBase::~WeaponControllerBase() { WeaponModel::ForgetWeapon(this); }

// Makes a fresh handler on each call, so weapons never share one, and the caller owns it. A new
// state needs a case here: without one the result is null and PrefabAwake binds nothing for it.
std::unique_ptr<WeaponFsmBase> WeaponControllerBase::CreateFsmHandler(EWeaponFsmState state) {
  switch (state) {
    case S::EnterBegin: return std::make_unique<WeaponFsmEnterBegin>();
    case S::EnterTakeOut: return std::make_unique<WeaponFsmEnterTakeOut>();
    case S::Idle: return std::make_unique<WeaponFsmIdle>();
    case S::IdleInspect: return std::make_unique<WeaponFsmIdleInspect>();
    case S::AimIn: return std::make_unique<WeaponFsmAimIn>();
    case S::AimOut: return std::make_unique<WeaponFsmAimOut>();
    case S::AimPose: return std::make_unique<WeaponFsmAimPose>();
    case S::AimFire: return std::make_unique<WeaponFsmAimFire>();
    case S::AimFireEnd: return std::make_unique<WeaponFsmAimFireEnd>();
    case S::ReloadRocketNull: return std::make_unique<WeaponFsmReloadRocketNull>();
    case S::ReloadOpen: return std::make_unique<WeaponFsmReloadOpen>();
    case S::ReloadClose: return std::make_unique<WeaponFsmReloadClose>();
    case S::ReloadOutOf: return std::make_unique<WeaponFsmReloadOutOf>();
    case S::ReloadRocket: return std::make_unique<WeaponFsmReloadRocket>();
    case S::ExitSwitchWeaponHolster: return std::make_unique<WeaponFsmExitHolster>();
    case S::ExitLookAt: return std::make_unique<WeaponFsmExitLookAt>();
  }
  return nullptr;
}

void WeaponControllerBase::PrefabAwake() {
  PrefabObj::PrefabAwake();
  // The rounds it fires are its children while they fly: a magazine emptied in a burst.
  if (CurGamePrefab) CurGamePrefab->ReserveChildren(32);
  CurAni = node().getComponent<engine::Animator>();
  // Without an animator or a graph, no handler is bound and no animation event is listened to.
  if (!CurAni || !CurAni->graph()) return;
  // Trigger ids and handlers once per weapon object: its graph is fixed for its life.
  for (int i = 0; i < kWeaponFsmStateCount; ++i) {
    const auto state = static_cast<EWeaponFsmState>(i);
    // One name serves both as the trigger parameter and as the graph state. Not every weapon's
    // graph needs all of them: a negative id is skipped wherever triggers are set or reset, and a
    // state the graph lacks gets no handler.
    _aniKey[static_cast<size_t>(i)] = CurAni->paramId(WeaponFsmStateName(state));
    if (CurAni->graph()->stateIndex(WeaponFsmStateName(state)) >= 0)
      if (auto handler = CreateFsmHandler(state)) CurAni->bindHandler(WeaponFsmStateName(state), std::move(handler));
  }
  _aniRunClipKey = CurAni->paramId("RunClip");
  // Added once per object and kept while the weapon is parked in its pool. Adding it on every
  // enable would run each event several times after reuse.
  CurAni->addEventListener([this](const std::string& op, int arg) { OnAniEvent(op, arg); });
}

void WeaponControllerBase::PrefabEnable() {
  PrefabObj::PrefabEnable();
  // The id comes with the create data and falls back to 0 when there is none. It has to be set
  // before the lookup below and before InitData, which reads all stats by it.
  const auto* id = CreateDataAs<PrefabCreateInt>();
  WeaponId = id ? id->Value : 0;
  WeaponBaseDtSo = WeaponModel::GetDt(WeaponId);
  // Sets the field alone, without a trigger, so a reused weapon does not start in the state its
  // last battle ended in.
  CurFsmState = S::EnterBegin;
  WeaponModel::SetCurWeapon(this);
  GameCameraLogic::SetWeaponController(this);
}

void WeaponControllerBase::PrefabEvent() {
  PrefabObj::PrefabEvent();
  // AddEvent binds handlers that take no argument, AddEventEx those that receive the event's data.
  AddEvent<EGameEvent::GameFsmLoadStage, &WeaponControllerBase::ResetTriggers>(this);
  AddEvent<EGameEvent::WeaponEnterTakOut, &WeaponControllerBase::EsWeaponEnterTakOut>(this);
  AddEvent<EGameEvent::GameFsmBattling, &WeaponControllerBase::EsTakeWeapon>(this);
  AddEvent<EGameEvent::GameFsmBattleEnd, &WeaponControllerBase::EsGameStop>(this);
  AddEvent<EGameEvent::GameFsmBattleClear, &WeaponControllerBase::EsGameClear>(this);
  AddEvent<EGameEvent::WeaponUpgrade, &WeaponControllerBase::EsWeaponUpgrade>(this);
  AddEvent<EGameEvent::BtCancelAim, &WeaponControllerBase::EsBtCancelAim>(this);
  AddEventEx<EGameEvent::SyncTouchState, &WeaponControllerBase::EsSyncTouchState>(this);
  AddEventEx<EGameEvent::CharacterDeath, &WeaponControllerBase::EsCharacterDeath>(this);
  AddEventEx<EGameEvent::SyncAimCameraState, &WeaponControllerBase::AimCameraStage>(this);
}

void WeaponControllerBase::PrefabDisable() {
  // The camera arm may still hang under this weapon: it must not be parked (or destroyed)
  // with it, so it goes back to its own parent first.
  engine::Node* arm = GameCameraLogic::ArmTf();
  if (arm && arm->isDescendantOf(&node())) EventSystemEx::Send<EGameEvent::MainCameraExitWeapon>();
  // Another weapon may already have registered itself by the time this one is disabled. Clearing
  // without the check would wipe out the newcomer.
  if (GameCameraLogic::Weapon() == this) GameCameraLogic::SetWeaponController(nullptr);
  PrefabObj::PrefabDisable();
}

void WeaponControllerBase::InitData(IAttack* user) {
  User = user;
  // Drops a touch left over from the weapon's previous use.
  CurTouchState = ETouchState::Non;
  SetWeaponPartObj();
  InitWeaponData();
}

void WeaponControllerBase::InitWeaponData() {
  const int32_t w = WeaponId;
  StaticAtk = WeaponModel::GetAtk(w);
  StaticMaxClip = WeaponModel::GetClip(w);
  ReloadSpeed = WeaponModel::GetAniReloadSpeed(w);
  AttrStabilityTime = WeaponModel::GetStabilityTime(w);
  AttrStabilityPos = WeaponModel::GetStabilityPos(w);
  CameraField = WeaponModel::GetField(w);
  ZoomInTime = WeaponModel::GetZoomInTime(w);
  ZoomOutTime = WeaponModel::GetZoomOutTime(w);
  ZoomInAniSpeed = WeaponModel::GetAniZoomInSpeed(w);
  FireRate = WeaponModel::GetFireRate(w);
  // A weapon without its own gun camera data keeps whatever values the object already holds.
  if (WeaponBaseDtSo && WeaponBaseDtSo->GunCameraInfo) _gunCameraInfo = *WeaponBaseDtSo->GunCameraInfo;
  RecoilV = WeaponModel::GetRecoilV(w);
  RecoilH = WeaponModel::GetRecoilH(w);
  RunAtk = StaticAtk;
  // The static values are the weapon's base and the run values are what firing uses. Each call
  // here therefore also refills the magazine, and the maximum has to be read first.
  SetRunClip(StaticMaxClip);
}

// The count lives twice, in the field and as an animator parameter the graph can read. Changing it
// through this method keeps the two equal.
void WeaponControllerBase::SetRunClip(int32_t value) {
  runClip = value;
  if (CurAni && _aniRunClipKey >= 0) CurAni->setInt(_aniRunClipKey, value);
}

// Asks the graph to move and records the state at once, before the animation gets there. If the
// graph has no such trigger, the field changes all the same.
void WeaponControllerBase::SetFsmTrigger(EWeaponFsmState state) {
  CurFsmState = state;
  const int key = _aniKey[static_cast<size_t>(state)];
  if (CurAni && key >= 0) CurAni->setTrigger(key);
}

// Records the state and tells WeaponState, but sets no trigger, so the graph is not asked to move.
// SetFsmTrigger does the reverse and leaves WeaponState alone.
void WeaponControllerBase::SetFsm(EWeaponFsmState state) {
  CurFsmState = state;
  WeaponState::UpdateWeaponFsmState(state);
}

void WeaponControllerBase::SetAniSpeed(float speed) {
  if (CurAni) CurAni->setSpeed(speed);
}

// Counts the round and launches nothing. There is no floor at zero, so the caller must make sure a
// round is left. The count drops before the event goes out: firing from 5 sends 4.
void WeaponControllerBase::WeaponFire() {
  SetRunClip(runClip - 1);
  EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(runClip));
  EventSystemEx::Send<EGameEvent::SyncConsumeBullet>();
}

void WeaponControllerBase::FireRound(float speed, const AimCameraShakeInfo& kick) {
  // The callback may run later, so it works on copies of the shooter, damage and aim and never
  // touches this weapon. The shooter is only a pointer and must still exist when the round
  // arrives.
  IAttack* user = User;
  const int32_t atk = RunAtk;
  // The round leaves along the aim of the moment the shot is taken: the pool may hand the
  // round out a frame later, when the gun's kick has already tipped the scope.
  engine::Node* cam = AimCamera::TfCamera();
  // With no aim camera, the round is fired from wherever the pool placed it.
  const bool aimed = cam != nullptr;
  const engine::Vec3 from = aimed ? cam->position() : engine::Vec3(0.f);
  const engine::Quat along = aimed ? cam->rotation() : engine::Quat(1.f, 0.f, 0.f, 0.f);
  PoolItemMsg::GetObj("pkBullet_Prefab", nullptr, CurGamePrefab, nullptr, [user, speed, atk, kick, aimed, from, along](PrefabObject* obj) {
    auto* bullet = obj->node().getComponent<SniperBullet>();
    if (!bullet) return;
    if (aimed) {
      obj->node().setPosition(from);
      obj->node().setRotation(along);
    }
    // Has to follow the placement, since Init casts its ray from the round's node at once. The
    // kick comes after it, so a request that yields no round does not shake the view.
    bullet->Init(user, speed, atk);
    AimCamera::SetShake(kick);
  });
}

void WeaponControllerBase::SpawnMuzzleFlash() const {
  // Unlike the aim in FireRound, the muzzle's place is read when the effect arrives, so the flash
  // sits on the gun as it stands then. Without a muzzle the effect is left where it was spawned.
  engine::Node* muzzle = tfFireFog;
  PoolFxMsg::Spawn("pkFx_Gunshot_Sniper_Line", nullptr, nullptr, nullptr, [muzzle](PrefabObject* fx) {
    if (!muzzle) return;
    fx->node().setPosition(muzzle->position());
    fx->node().setRotation(muzzle->rotation());
  });
}

void WeaponControllerBase::PlayWeaponVibration() { VibrationMsg::Play(EVibrationType::Reload); }

// Moves the main and gun cameras together. The times, fields and positions come from
// InitWeaponData, so that has to run before the first aim.
void WeaponControllerBase::SetAimCameraState(bool state) {
  if (state) {
    AimCamera::SetMainCameraField(ZoomInTime, CameraField);
    GunCamera::SetPos(_gunCameraInfo.GunCameraInPos, ZoomInTime);
    GunCamera::SetCameraField(ZoomInTime, _gunCameraInfo.InField);
  } else {
    AimCamera::SetMainCameraField(ZoomOutTime, -1.f);
    // The gun camera moves back over the zoom-in time, as it moved in.
    GunCamera::SetPos(_gunCameraInfo.GunCameraOutPos, ZoomInTime);
    GunCamera::SetCameraField(ZoomOutTime, -1.f);
  }
}

// --- animation events ---

void WeaponControllerBase::OnAniEvent(const std::string& operation, int arg) {
  // The listener outlives each use of the weapon, so events that arrive while it is parked are
  // dropped here. Names not listed below are ignored.
  if (!IsActive) return;
  if (operation == "AniFireCall")
    AniFireCall();
  else if (operation == "AniReloadCall")
    AniReloadCall();
  else if (operation == "AniSetBulletObj")
    AniSetBulletObj(arg);
  else if (operation == "ShowGunCamera")
    ShowGunCamera();
  else if (operation == "HideGunCamera")
    HideGunCamera();
}

void WeaponControllerBase::AniFireCall() { PlayWeaponVibration(); }

void WeaponControllerBase::AniSetBulletObj(int state) {
  if (objBullet) objBullet->setActive(state != 0);
}

void WeaponControllerBase::ShowGunCamera() {
  // Only showing depends on the battle. An animation event that comes after the battle's end
  // cannot bring the gun camera back, while hiding works in every game state.
  if (GameFsm::CurEGameState() == EGameFsmState::Battling) EventSystemEx::Send<EGameEvent::GunCameraState>(EventBool(true));
}

void WeaponControllerBase::HideGunCamera() {
  PlayWeaponVibration();
  EventSystemEx::Send<EGameEvent::GunCameraState>(EventBool(false));
}

// --- bus handlers ---

void WeaponControllerBase::ResetTriggers() {
  if (!CurAni) return;
  // A trigger that was set but not yet used up would otherwise fire in the newly loaded stage.
  for (int key : _aniKey)
    if (key >= 0) CurAni->resetTrigger(key);
}

void WeaponControllerBase::EsWeaponEnterTakOut() {
  // Every enabled weapon hears this event, and only the one chosen for the mission reacts.
  if (MissionModel::WeaponId() == WeaponId) SetFsmTrigger(S::EnterTakeOut);
}

// Loading the stats fills the magazine without announcing it, so listeners get the count when the
// battle starts.
void WeaponControllerBase::EsTakeWeapon() { EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(runClip)); }

void WeaponControllerBase::EsGameStop() { SetFsmTrigger(S::ExitLookAt); }

// The end of the battle only starts the exit animation. The weapon itself is given up here, when
// the battle is cleared.
void WeaponControllerBase::EsGameClear() { PrefabDestroy(); }

void WeaponControllerBase::EsBtCancelAim() {
  SetFsmTrigger(S::AimOut);
  // Forgets the stored touch too, so a press from before the cancel is not read again.
  CurTouchState = ETouchState::Non;
}

void WeaponControllerBase::EsSyncTouchState(const EdTouchState& data) {
  const ETouchState t = data.TouchState;
  if (engine::Log::level() >= engine::LogLevel::Debug)
    engine::Log::debug("Weapon", "touch ", static_cast<int>(t), " in ", WeaponFsmStateName(CurFsmState), " at frame ",
                       engine::Time::frameCount());
  // A drag never overwrites the stored touch, so a press stays on record while the finger moves.
  if (t != ETouchState::Drag) {
    CurTouchState = t;
    return;
  }
  // Looking around ends the fidget.
  if (CurFsmState == S::IdleInspect) SetFsmTrigger(S::Idle);
}

void WeaponControllerBase::AimCameraStage(const EventBool& data) { SetAimCameraState(data.Value); }

void WeaponControllerBase::EsCharacterDeath(CharacterNpc& data) {
  CharacterNpc* npc = &data;
  engine::Log::debug("Weapon", "a character died, by a head shot: ", npc->IsHeadDeath ? "yes" : "no");
  // The head shot view needs both: a death by the head and a sniper weapon in the mission. Other
  // deaths are only logged.
  if (!npc->IsHeadDeath || MissionModel::CurWeaponType() != EWeaponType::Sniper) return;
  AimCamera::Headshot(npc->GetLookTf(EHitBodyPartType::Body));
}

std::string WeaponControllerBase::ZombiesForLog() {
  std::string out;
  // Null and dead entries are skipped, so with nobody left alive the text is empty.
  for (const auto& [uid, z] : CharacterMsg::Zombies)
    if (z && !z->IsDead) {
      const engine::Vec3 q = z->node().position();
      out += " (" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ")";
    }
  return out;
}

// --- end of battle ---

void WeaponControllerBase::GameOverLookAt() {
  const GameOverCameraInfo info = GameOverCamera ? GameOverCamera() : GameOverCameraInfo{};
  engine::Node* target = info.TfTarget;
  if (target && PlayerController::TfPlayer()) {
    const engine::Vec3 player = PlayerController::TfPlayer()->position();
    const engine::Vec3 to = target->position();
    const engine::Vec3 diff = to - player;
    const float len = glm::length(diff);
    // When player and target share a spot there is no direction to normalize. A zero direction
    // avoids dividing by almost nothing and puts the end point straight above or below the target.
    const engine::Vec3 d = len > 0.00001f ? diff / len : engine::Vec3(0.f);
    // Keeps its default values when the config is not loaded or has no entry for this look type.
    LookAtInfo look;
    if (LdCenter::LdConfig) {
      auto it = LdCenter::LdConfig->GameOverLookAtInfos.find(info.LookAtType);
      if (it != LdCenter::LdConfig->GameOverLookAtInfos.end()) look = it->second;
    }
    // The direction includes height, so the stop distance shrinks on the ground when the two stand
    // at different levels. From 6 up and 8 away the length is 10 and the ground part 0.8, so a
    // stop distance of 3 leaves 2.4. The height comes from the target and the offset alone.
    const engine::Vec3 end(to.x - d.x * look.StopDistance, to.y + look.CameraHeightOffset, to.z - d.z * look.StopDistance);
    // The settlement waits for two callbacks, the end of the move and then the end of the ad. The
    // ad's result is ignored, so a failed or skipped ad settles the battle as well.
    EventSystemEx::Send<EGameEvent::PlayerMovePos>(EdPlayerMove(end, 2.f, [] {
      AdsLogic::PlayAds(EAdsType::Interstitial, EAdsSourceType::InterBattleOver,
                        [](bool) { EventSystemEx::Send<EGameEvent::GameBattleSettlement>(); });
    }));
    // Sent right after the move request without waiting for it, so the turn does not hold up the
    // settlement.
    EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(target, 5.f));
  } else {
    // No deciding character to look at: settle at once rather than never.
    EventSystemEx::Send<EGameEvent::GameBattleSettlement>();
  }
  // Runs on both paths, with or without a character to look at.
  AimCamera::GameEndTime();
}
