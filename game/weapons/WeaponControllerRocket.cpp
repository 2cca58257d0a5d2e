/*
 * Launches one projectile per shot and keeps the tube's visible rocket in step with it. Enabling
 * shows the rocket and readies the blast effects, InitWeaponData sets the blast radius, and
 * WeaponFire hides the rocket and passes these numbers to a pooled projectile in a callback.
 */
#include "game/weapons/WeaponControllerRocket.h"

#include "engine/scene/Node.h"
#include "game/camera/AimCamera.h"
#include "game/data/WeaponRocketDt.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/weapons/RocketProjectile.h"
#include "game/weapons/WeaponControllerSniperBase.h"
#include "game/weapons/WeaponsEvents.h"

void WeaponControllerRocket::PrefabEnable() {
  WeaponControllerBase::PrefabEnable();
  if (objBullet) objBullet->setActive(true);
  // The blast and its scorch ready before the first shot, so the first one shows at once.
  PoolFxMsg::Pretreatment("pkFX_Explosion_Large_Dark_01");
  PoolFxMsg::Pretreatment("pkFx_RocketScorch");
}

void WeaponControllerRocket::PrefabEvent() {
  WeaponControllerBase::PrefabEvent();
  AddEvent<EGameEvent::SyncGetRocketBullet, &WeaponControllerRocket::EsGetRocketBullet>(this);
}

void WeaponControllerRocket::InitWeaponData() {
  // The cast gives null for missing data or data of another type, and the radius then falls back
  // to 8.
  const auto* rocket = dynamic_cast<const WeaponRocketDt*>(WeaponBaseDtSo.get());
  RocketRadius = rocket ? rocket->RocketRadius : 8.f;
  WeaponControllerBase::InitWeaponData();
}

void WeaponControllerRocket::WeaponFire() {
  WeaponControllerBase::WeaponFire();
  // The rocket leaves the tube; the reload shows the next one.
  if (objBullet) objBullet->setActive(false);
  IAttack* user = User;
  const float force = bulletForce;
  const int32_t atk = RunAtk;
  const float radius = RocketRadius;
  // The lambda holds copies and no pointer to this weapon, so the shot keeps its own numbers
  // whenever the callback runs.
  PoolItemMsg::GetObj("pkObj_RocketProjectile", nullptr, CurGamePrefab, nullptr, [user, force, atk, radius](PrefabObject* obj) {
    auto* rocket = obj->node().getComponent<RocketProjectile>();
    if (!rocket) return;
    if (engine::Node* cam = AimCamera::TfCamera()) {
      obj->node().setPosition(cam->position());
      obj->node().setRotation(cam->rotation());
    }
    // forward() is read after the rotation is copied, so the launch follows the view; without a
    // scope camera the rocket keeps the pose it came with.
    rocket->Init(user, obj->node().forward() * force, atk, radius);
    AimCamera::SetShake(WeaponControllerSniperBase::ShotShake());
  });
  SpawnMuzzleFlash();
}
