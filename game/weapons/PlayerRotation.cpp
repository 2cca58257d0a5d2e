/*
 * Turns the player's arm, either from drags or towards a look target. Drags, recoil and limits
 * only change target angles and bounds; the late update then applies them to the node, once per
 * frame. While a look target is set it takes precedence: drags are dropped and the node is turned
 * directly, until a rotation-state event clears the target. The target, its speed and the hub's
 * bounds are static, so they are shared by all instances rather than held by one arm.
 */
#include "game/weapons/PlayerRotation.h"

#include "engine/app/Time.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/flow/FlowEvents.h"
#include "game/input/InputManager.h"
#include "game/input/TouchTrigger.h"
#include "game/input/UiDownUp.h"
#include "game/settings/SettingsEvents.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

void PlayerRotation::SetRefugeAngles(const engine::Vec2& vertical, const engine::Vec2& horizontal) {
  _refugeVertical = vertical;
  _refugeHorizontal = horizontal;
}

void PlayerRotation::onCreate() {
  RotationBase::onCreate();
  // Drags on the touch areas turn this arm.
  TouchTrigger::OnDragAction = [this] { OnDrag(); };
  UiDownUp::OnDragAction = [this] { OnDrag(); };
  EventSystemEx::Register<EGameEvent::SyncPlayerBirthInfo>(H::Of<&PlayerRotation::EsSyncPlayerBirthInfo>(this));
  EventSystemEx::Register<EGameEvent::GameFsmRefuges>(H::Of<&PlayerRotation::EsGameFsmRefuges>(this));
  EventSystemEx::Register<EGameEvent::SettingAimSensitivity>(PH::Of<&PlayerRotation::ChangeAimSensitivity>(this));
  EventSystemEx::Register<EGameEvent::PlayerRotationLookAt>(PH::Of<&PlayerRotation::SetLookAtTf>(this));
  EventSystemEx::Register<EGameEvent::SyncPlayerRotationState>(PH::Of<&PlayerRotation::SyncPlayerRotationState>(this));
  EventSystemEx::Register<EGameEvent::FireRecoil>(PH::Of<&PlayerRotation::FireRecoil>(this));
}

void PlayerRotation::onEnable() {
  _swipeToken = InputManager::SubscribeSwipeChanged([](const engine::Vec2& delta, float) { SetTouchPos(delta); });
}

void PlayerRotation::onDisable() {
  InputManager::UnsubscribeSwipeChanged(_swipeToken);
  // Zero marks that no subscription is held; the next onEnable stores a fresh token.
  _swipeToken = 0;
}

void PlayerRotation::onDestroy() {
  TouchTrigger::OnDragAction = nullptr;
  UiDownUp::OnDragAction = nullptr;
  EventSystemEx::UnRegister<EGameEvent::SyncPlayerBirthInfo>(H::Of<&PlayerRotation::EsSyncPlayerBirthInfo>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmRefuges>(H::Of<&PlayerRotation::EsGameFsmRefuges>(this));
  EventSystemEx::UnRegister<EGameEvent::SettingAimSensitivity>(PH::Of<&PlayerRotation::ChangeAimSensitivity>(this));
  EventSystemEx::UnRegister<EGameEvent::PlayerRotationLookAt>(PH::Of<&PlayerRotation::SetLookAtTf>(this));
  EventSystemEx::UnRegister<EGameEvent::SyncPlayerRotationState>(PH::Of<&PlayerRotation::SyncPlayerRotationState>(this));
  EventSystemEx::UnRegister<EGameEvent::FireRecoil>(PH::Of<&PlayerRotation::FireRecoil>(this));
  _lookTf = nullptr;  // the arm goes only with its world, and the target with it
}

void PlayerRotation::SetLimits(float left, float right, float up, float down) {
  LeftLimit = left;
  RightLimit = right;
  UpLimit = up;
  DownLimit = down;
}

void PlayerRotation::EsGameFsmRefuges() {
  // The hub's bounds come from the configuration once it is loaded.
  if (LdCenter::LdConfig) SetRefugeAngles(LdCenter::LdConfig->refugeAnglesVertical, LdCenter::LdConfig->refugeAnglesHorizontal);
  // The vectors hold minimum and maximum, and a smaller pitch looks higher, so the vertical
  // minimum becomes the upper limit. Without a loaded configuration the last values stay in use,
  // at first -10 to 10 degrees.
  SetLimits(_refugeHorizontal.x, _refugeHorizontal.y, _refugeVertical.x, _refugeVertical.y);
}

void PlayerRotation::ChangeAimSensitivity(const EventInt& data) {
  const int s = data.Value;
  // A setting of 50 gives 0.58 times the coefficient. The added 0.08 keeps a setting of 0 from
  // stopping the drag altogether.
  _curRockerSpeed = (static_cast<float>(s) * 0.01f + 0.08f) * _coefficient;
}

void PlayerRotation::SetLookAtTf(const EdLookAtInfo& e) {
  _lookTf = e.Tf;
  _lookAtSpeed = e.Speed;
}

void PlayerRotation::SyncPlayerRotationState(const EventBool& data) {
  NormalizeAngle();
  _dragState = data.Value;
  _lookTf = nullptr;
}

void PlayerRotation::FireRecoil(const EventVector2& e) {
  // In this payload X is the upward kick and Y the sideways one, the reverse of the axes they turn
  // about.
  SetRecoilVertical(e.X);
  SetRecoilHorizontal(e.Y);
}

void PlayerRotation::OnDrag() {
  if (_lookTf) return;
  RotationBase::OnDrag();
}

void PlayerRotation::SetRecoilVertical(float v) {
  // Up is negative pitch, so the kick is subtracted: a kick of 2 at pitch 5 asks for 3, which is
  // then held to the limits. The angle is kept in two places, and both must be written or they
  // drift apart.
  TargetVertical = WrapClamp(TargetVertical - v, UpLimit, DownLimit);
  TargetAngles.x = TargetVertical;
}

void PlayerRotation::SetRecoilHorizontal(float h) {
  TargetHorizontal = WrapClamp(TargetHorizontal + h, LeftLimit, RightLimit);
  TargetAngles.y = TargetHorizontal;
}

void PlayerRotation::onLateUpdate() {
  // This branch comes before the _dragState test, so a look target turns the arm even while
  // dragging is switched off.
  if (_lookTf) {
    const engine::Vec3 dir = _lookTf->position() - node().position();
    const engine::Quat look = engine::lookRotation(dir);
    const engine::Quat now = node().rotation();
    // Arrived: hold the target exactly (see kSettledTurn).
    if (_settled && look == _settledLook && now == _settledRotation) return;
    if (SameTurn(now, look)) {
      node().setRotation(look);
      _settled = true;
      _settledLook = look;
      // Read back from the node instead of copied from look, because the test above compares
      // exactly and needs the value the node itself reports.
      _settledRotation = node().rotation();
      return;
    }
    _settled = false;
    // Each frame covers a share of the turn that is left: at 0.02 seconds and speed 5 it is a
    // tenth, so the arm slows as it nears the target. The clamp keeps a long frame from
    // overshooting.
    const float t = glm::clamp(engine::Time::deltaTime() * _lookAtSpeed, 0.f, 1.f);
    node().setRotation(glm::slerp(now, look, t));
    return;
  }
  if (_dragState) SetEulerAngles();
}

void PlayerRotation::EsSyncPlayerBirthInfo() { SetPlayerTfInfo(MissionModel::PlayerTfInfo()); }

void PlayerRotation::SetPlayerTfInfo(const StagePlayerTfInfo& info) {
  // The record is copied because SetAnglesOffset reads the bounds from the member, also when it is
  // called by itself later.
  _stagePlayerTfInfo = info;
  node().setLocalEulerAngles(engine::Vec3(info.WeaponRotation.x, info.WeaponRotation.y, 0.f));
  NormalizeAngle();
  SetAnglesOffset();
}

void PlayerRotation::SetAnglesOffset() {
  const auto& o = _stagePlayerTfInfo.PlayerAngleOffset;
  SetLimits(o.Left, o.Right, o.Up, o.Down);
}
