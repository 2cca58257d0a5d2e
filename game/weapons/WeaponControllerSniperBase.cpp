#include "game/weapons/WeaponControllerSniperBase.h"

#include "engine/scene/Node.h"
#include "game/camera/AimCamera.h"
#include "game/data/WeaponModel.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/weapons/SniperBullet.h"

void WeaponControllerSniperBase::SetWeaponPartObj() {
  const int32_t level = WeaponModel::GetLevelAttribute(WeaponId, EWeaponAttr::Silencer);
  if (level <= 0) return;  // as authored
  for (size_t i = 0; i < Silencers.size(); ++i)
    if (Silencers[i]) Silencers[i]->setActive(static_cast<int32_t>(i) + 1 == level);
}

AimCameraShakeInfo WeaponControllerSniperBase::ShotShake() {
  return AimCameraShakeInfo(15.f, CameraField, 0.1f, AttrStabilityTime, AttrStabilityPos, engine::Vec3(0.f), 0.1f, AttrStabilityTime);
}

void WeaponControllerSniperBase::WeaponFire() {
  WeaponControllerBase::WeaponFire();
  IAttack* user = User;
  const float force = bulletForce;
  const int32_t atk = RunAtk;
  PoolItemMsg::GetObj("pkBullet_Prefab", nullptr, CurGamePrefab, nullptr, [user, force, atk](PrefabObject* obj) {
    engine::Node* cam = AimCamera::TfCamera();
    auto* bullet = obj->node().getComponent<SniperBullet>();
    if (!bullet) return;
    if (cam) {
      obj->node().setPosition(cam->position());
      obj->node().setRotation(cam->rotation());
    }
    bullet->Init(user, force, atk);
    AimCamera::SetShake(ShotShake());
  });
  engine::Node* muzzle = tfFireFog;
  PoolFxMsg::Spawn("pkFx_Gunshot_Sniper_Line", nullptr, nullptr, nullptr, [muzzle](PrefabObject* fx) {
    if (!muzzle) return;
    fx->node().setPosition(muzzle->position());
    fx->node().setRotation(muzzle->rotation());
  });
}
