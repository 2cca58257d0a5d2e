// WeaponControllerBase: the weapon the player holds in a battle, a pooled object with an
// authored animation state machine. It keeps the weapon's live numbers (damage, magazine,
// reload and zoom speeds, kick), turns the player's touch into animation triggers, spends a
// bullet per shot and refills the magazine on reload, and tells the HUD, scope, cameras and
// game modes what it does through the bus. Each animation state carries a WeaponFsm...
// handler that decides the next trigger; the authored graph decides when the animation
// actually moves on. Concrete weapons differ in what a shot spawns and how they reload.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include "game/battle/GameOverCameraInfo.h"

#include "engine/app/Math.h"
#include "game/battle/ELookAtType.h"
#include "game/core/EventData.h"
#include "game/data/WeaponBaseDtSo.h"
#include "game/pool/PrefabObj.h"
#include "game/weapons/ETouchState.h"
#include "game/weapons/EWeaponFsmState.h"
#include "game/weapons/WeaponsEvents.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
class IAttack;
class CharacterNpc;
class WeaponFsmBase;

class WeaponControllerBase : public PrefabObj {
 public:
  const char* typeName() const override { return "WeaponControllerBase"; }
  ~WeaponControllerBase() override;

  // Authored.
  engine::Node* cameraRoot = nullptr;  // the camera arm hangs here while the weapon is out
  engine::Node* objBullet = nullptr;   // the visible round or rocket (may be absent)
  engine::Node* tfFireFog = nullptr;   // the muzzle

  std::shared_ptr<::WeaponBaseDtSo> WeaponBaseDtSo;
  ETouchState CurTouchState = ETouchState::Non;
  EWeaponFsmState CurFsmState = EWeaponFsmState::EnterBegin;
  IAttack* User = nullptr;
  int32_t WeaponId = 0;
  int32_t StaticAtk = 0;
  int32_t StaticMaxClip = 0;
  engine::Animator* CurAni = nullptr;
  int32_t RunAtk = 0;
  float ReloadSpeed = 1.f;
  float FireRate = 0.f;

  engine::Node* CameraTf() const { return cameraRoot; }
  int32_t RunClip() const { return runClip; }
  // Writes the magazine and mirrors it into the animation parameter "RunClip".
  void SetRunClip(int32_t value);

  // Shared by all weapons; the weapon that initialised last sets them.
  static inline float ZoomInAniSpeed = 1.f;
  static inline float AttrStabilityTime = 0.f;
  static inline engine::Vec3 AttrStabilityPos{0.f};
  static inline float CameraField = 25.f;
  static inline float ZoomInTime = 0.f;
  static inline float ZoomOutTime = 0.f;
  static inline GunCameraInfo _gunCameraInfo;
  static inline engine::Vec2 RecoilV{0.f};
  static inline engine::Vec2 RecoilH{0.f};

  // The game mode answers where the view turns at the end of a battle.
  static inline std::function<GameOverCameraInfo()> GameOverCamera;

  // Called by the player controller right after the pool hands the weapon out.
  void InitData(IAttack* user);
  // Re-reads every attribute from the weapon model; refills the magazine.
  virtual void InitWeaponData();
  // The trigger of a state; CurFsmState changes at once, before the animation moves.
  void SetFsmTrigger(EWeaponFsmState state);
  // Called by every state handler on entry.
  void SetFsm(EWeaponFsmState state);
  // One bullet less, announced; concrete weapons then spawn their shot.
  virtual void WeaponFire();
  // Starts this weapon's reload (its own trigger).
  virtual void RequestReload() {}
  // One reload step, from the reload clip's event.
  virtual void AniReloadCall() {}
  // Shows the fitted parts (silencers on the sniper rifles).
  virtual void SetWeaponPartObj() {}
  void PlayWeaponVibration();
  // Scope zoom in (true) or out (false): aim camera and gun camera.
  void SetAimCameraState(bool state);
  // Animation speed of the whole weapon machine.
  void SetAniSpeed(float speed);

  // Animation event targets (by name in the clips).
  void AniFireCall();
  void AniSetBulletObj(int state);
  void ShowGunCamera();
  void HideGunCamera();
  // " (x, y, z)" per live zombie: where they stand, for the debug lines of shots.
  static std::string ZombiesForLog();
  // The end-of-battle sequence (entering ExitLookAt).
  void GameOverLookAt();

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabEvent() override;
  void PrefabDisable() override;
  // The handler of one state; concrete weapons swap their own in (the assault rifle's pose).
  virtual std::unique_ptr<WeaponFsmBase> CreateFsmHandler(EWeaponFsmState state);
  // The muzzle flash of a shot, at tfFireFog.
  void SpawnMuzzleFlash() const;
  // A sniper round from the scope along the view at `speed` with RunAtk, then the scope's kick.
  void FireRound(float speed, const struct AimCameraShakeInfo& kick);
  int32_t runClip = 0;

 private:
  void OnAniEvent(const std::string& operation, int arg);
  void ResetTriggers();
  void EsWeaponEnterTakOut();
  void EsTakeWeapon();
  void EsGameStop();
  void EsGameClear();
  void EsBtCancelAim();
  void EsSyncTouchState(const EdTouchState& data);
  void EsCharacterDeath(CharacterNpc& data);
  void AimCameraStage(const EventBool& data);
  void EsWeaponUpgrade() { InitWeaponData(); }
  std::array<int, kWeaponFsmStateCount> _aniKey{};  // trigger ids in this weapon's graph
  int _aniRunClipKey = -1;
};
