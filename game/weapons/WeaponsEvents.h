// Bus ids and payloads of the player rig and the weapons: moving and turning the player,
// touches on the view, recoil, switching, upgrading and buying weapons.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/app/Math.h"
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"
#include "game/flow/EGameFsmState.h"
#include "game/weapons/ETouchState.h"
#include "game/weapons/EWeaponType.h"

namespace engine {
class Node;
}  // namespace engine
class IAttack;

// Who hit the player (the zombie's attack).
struct EdAttacker : IEventData {
  explicit EdAttacker(IAttack* value) : Value(value) {}
  IAttack* const Value;
};

struct EdPlayerMove : IEventData {
  EdPlayerMove(engine::Vec3 endValue, float duration, std::function<void()> callback = {})
      : EndValue(endValue), Duration(duration), Callback(std::move(callback)) {}
  const engine::Vec3 EndValue;
  const float Duration;
  const std::function<void()> Callback;
};

struct EdLookAtInfo : IEventData {
  EdLookAtInfo(engine::Node* tf, float speed) : Tf(tf), Speed(speed) {}
  engine::Node* const Tf;
  const float Speed;
};

struct EdTouchState : IEventData {
  explicit EdTouchState(ETouchState touchState) : TouchState(touchState) {}
  const ETouchState TouchState;
};

struct EdBulletMax : IEventData {
  EdBulletMax(int32_t maxBullets, int32_t curBullets) : MaxBullets(maxBullets), CurBullets(curBullets) {}
  const int32_t MaxBullets;
  const int32_t CurBullets;
};

struct EdSwitchWeapon : IEventData {
  EdSwitchWeapon(int32_t weaponId, EGameFsmState gameFsmState, std::function<void()> loadCall = {})
      : WeaponId(weaponId), GameFsmState(gameFsmState), LoadCall(std::move(loadCall)) {}
  const int32_t WeaponId;
  const EGameFsmState GameFsmState;
  const std::function<void()> LoadCall;
};

struct EdWeaponUpgradeAttribute : IEventData {
  EdWeaponUpgradeAttribute(int32_t weaponId, EWeaponAttr attrType, int32_t level) : WeaponId(weaponId), AttrType(attrType), Level(level) {}
  const int32_t WeaponId;
  const EWeaponAttr AttrType;
  const int32_t Level;
};

// A shared object: the weapon room's current weapon type.
struct EdWeaponType : IEventData {
  EWeaponType WeaponType = EWeaponType::Sniper;
};

HG_EVENT_PAYLOAD(PlayerMovePos, EdPlayerMove);
HG_EVENT_PAYLOAD(PlayerRotationLookAt, EdLookAtInfo);
HG_EVENT_PAYLOAD(SyncPlayerRotationState, EventBool);  // dragging turns the view
HG_EVENT_PAYLOAD(SyncTouchState, EdTouchState);
HG_EVENT_PAYLOAD(FireRecoil, EventVector2);  // (vertical, horizontal) kick
HG_EVENT_PAYLOAD(RequestSwitchWeapon, EdSwitchWeapon);
HG_EVENT_NO_PAYLOAD(SyncPlayerBirthInfo);       // the stage's player place is known
HG_EVENT_PAYLOAD(PlayerUnderAttack, EventInt);  // the player's hit points left
HG_EVENT_PAYLOAD(PlayerDeath, EdAttacker);
HG_EVENT_PAYLOAD(SyncRestBullets, EdBulletMax);
HG_EVENT_PAYLOAD(SyncBullets, EventInt);  // rounds left in the clip
HG_EVENT_NO_PAYLOAD(SyncConsumeBullet);
HG_EVENT_PAYLOAD(WeaponFsmTake, EventInt);      // the weapon id taken out
HG_EVENT_PAYLOAD(CreateWeaponAimUi, EventInt);  // the weapon id whose sight to show
HG_EVENT_NO_PAYLOAD(BtCancelAim);
HG_EVENT_PAYLOAD(SyncCancelAimState, EventBool);
HG_EVENT_PAYLOAD(SyncChangeWeaponState, EventBool);
HG_EVENT_PAYLOAD(SyncAimCameraState, EventBool);
HG_EVENT_PAYLOAD(WeaponUpAttr, EdWeaponUpgradeAttribute);
HG_EVENT_PAYLOAD(DeleteWeapon, EventInt);  // a weapon id
HG_EVENT_NO_PAYLOAD(WeaponEnterTakOut);
HG_EVENT_NO_PAYLOAD(WeaponUpgrade);
HG_EVENT_NO_PAYLOAD(SyncGetRocketBullet);            // rockets picked up: the launcher reloads
HG_EVENT_PAYLOAD(SyncAimState, EventBool);           // the weapon can aim now
HG_EVENT_PAYLOAD(UiChangeWeaponType, EdWeaponType);  // the weapon room's tab pressed
HG_EVENT_PAYLOAD(WeaponEquip, EventInt);             // the weapon id just equipped
