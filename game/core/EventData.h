// Payloads of the event bus. Every payload derives from IEventData; senders build a fresh
// record per send and handlers read it during the send. Records are immutable after
// construction, except EventVector2 (Set). Object payloads (characters, stage items, the
// camera colour record) are live objects of their own subsystems that derive from
// IEventData themselves.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/Math.h"
#include "game/core/OrderedMap.h"
#include "game/flow/EGameFsmState.h"
#include "game/settings/ESettingType.h"
#include "game/weapons/ETouchState.h"
#include "game/weapons/EWeaponType.h"

namespace engine {
class Node;
class Camera;
}  // namespace engine
class IAttack;

struct IEventData {
  virtual ~IEventData() = default;
};

struct EventBool : IEventData {
  explicit EventBool(bool value) : Value(value) {}
  const bool Value;
};

struct EventInt : IEventData {
  explicit EventInt(int32_t value) : Value(value) {}
  const int32_t Value;
};

struct EventString : IEventData {
  explicit EventString(std::string value) : Value(std::move(value)) {}
  const std::string Value;
};

struct EventVector2 : IEventData {
  EventVector2() = default;
  explicit EventVector2(engine::Vec2 v) : X(v.x), Y(v.y) {}
  void Set(float x, float y) {
    X = x;
    Y = y;
  }
  float X = 0.f;
  float Y = 0.f;
};

struct EventVector3 : IEventData {
  explicit EventVector3(engine::Vec3 value) : Value(value) {}
  const engine::Vec3 Value;
};

struct EventCamera : IEventData {
  explicit EventCamera(engine::Camera* value) : Value(value) {}
  engine::Camera* const Value;
};

struct EventSettingSwitch : IEventData {
  EventSettingSwitch(ESettingType settingType, bool state) : State(state), SettingType(settingType) {}
  const bool State;
  const ESettingType SettingType;
};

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
  EdWeaponUpgradeAttribute(int32_t weaponId, EWeaponAttr attrType, int32_t level)
      : WeaponId(weaponId), AttrType(attrType), Level(level) {}
  const int32_t WeaponId;
  const EWeaponAttr AttrType;
  const int32_t Level;
};

// A shared object: the weapon room's current weapon type.
struct EdWeaponType : IEventData {
  EWeaponType WeaponType = EWeaponType::Sniper;
};

// A shared object: the kills of one battle, by character id (map order is kill order).
struct EdBattleDeathData : IEventData {
  OrderedMap<int32_t, int32_t> Zombies;
  OrderedMap<int32_t, int32_t> Refuges;
};
