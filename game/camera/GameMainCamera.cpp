/*
 * Holds the world camera in statics and serves three jobs with it: marking the character at the
 * screen centre, shaking the view, and projecting world points to the screen and UI.
 * CheckCharacter is the throttled way into MarkUnderCrosshair, which casts a ray and moves the
 * mark kept in _curLockCharacter. At most one character is marked at a time, and its head panel
 * description is switched along with the mark. Mask changes, explosions and battle clear arrive as
 * events registered between onCreate and onDestroy.
 */
#include "game/camera/GameMainCamera.h"

#include "engine/app/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraEvents.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/core/ExtensionMethod.h"
#include "game/core/GameDebug.h"
#include "game/core/GameLayer.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/flow/FlowEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

void GameMainCamera::onCreate() {
  _tf = &node();
  _curCamera = node().getComponent<engine::Camera>();
  _sceneCenterPoint = engine::Vec3(static_cast<float>(engine::Camera::screenWidth()) * 0.5f,
                                   static_cast<float>(engine::Camera::screenHeight()) * 0.5f, 0.f);
  EventSystemEx::Register<EGameEvent::MainCameraChangeMask>(PH::Of<&GameMainCamera::EsChangeMask>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(H::Of<&GameMainCamera::EsBattleClear>(this));
  EventSystemEx::Register<EGameEvent::ExplosiveShake>(H::Of<&GameMainCamera::EsExplosiveShake>(this));
}

void GameMainCamera::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::MainCameraChangeMask>(PH::Of<&GameMainCamera::EsChangeMask>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(H::Of<&GameMainCamera::EsBattleClear>(this));
  EventSystemEx::UnRegister<EGameEvent::ExplosiveShake>(H::Of<&GameMainCamera::EsExplosiveShake>(this));
  // A later camera may have taken over the statics; they are cleared only when they still belong
  // to this node.
  if (_tf == &node()) {
    _tf = nullptr;
    _curCamera = nullptr;
    _curLockCharacter = nullptr;
  }
}

void GameMainCamera::EsChangeMask(const EventInt& mask) {
  if (_curCamera) _curCamera->setCullingMask(static_cast<uint32_t>(mask.Value));
}

void GameMainCamera::CheckCharacter() {
  // Without debug, frame 30 does the raycast and frames 31 to 44 return here, which spares a
  // physics query on each of them.
  if (!GameDebug::IsDebug() && engine::Time::frameCount() % 15 != 0) return;
  MarkUnderCrosshair();
}

void GameMainCamera::MarkUnderCrosshair() {
  if (!_curCamera) return;
  // The screen centre now (the window may have been resized since start).
  _sceneCenterPoint = engine::Vec3(static_cast<float>(engine::Camera::screenWidth()) * 0.5f,
                                   static_cast<float>(engine::Camera::screenHeight()) * 0.5f, 0.f);
  _ray = _curCamera->screenPointToRay(engine::Vec2(_sceneCenterPoint));
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  engine::RaycastHit hit;
  engine::QueryFilter filter;
  // Only the ViewCharacter layer is tested, so geometry on other layers does not stop the ray,
  // which reaches 1000 units.
  filter.layerMask = GameLayer::ViewCharacter;
  CharacterNpc* npc = nullptr;
  if (world && world->raycast(_ray.origin, _ray.direction, 1000.f, hit, filter) && hit.node)
    npc = hit.node->getComponentInParent<CharacterNpc>();
  // No physics world, no hit and a hit outside any CharacterNpc all end here, and each drops the
  // current mark.
  if (!npc) {
    TryUnlockAim();
    return;
  }
  // A dead character does not take the mark, and leaves the one already held as it was. Hitting
  // the marked character again needs no work.
  if (npc->IsDead || npc == _curLockCharacter) return;
  // The old panel is switched off while the pointer still leads to it; once the pointer is
  // overwritten, nothing here could reach that panel.
  if (_curLockCharacter) _curLockCharacter->SetHeadPanelDescribe(false);
  _curLockCharacter = npc;
  npc->SetHeadPanelDescribe(true);
}

void GameMainCamera::TryUnlockAim() {
  if (!_curLockCharacter) return;
  _curLockCharacter->SetHeadPanelDescribe(false);
  _curLockCharacter = nullptr;
}

void GameMainCamera::StartShake() {
  // The shake is optional: with no node, no configuration or no MainCamera entry in it, the view
  // stays still.
  if (!_tf || !LdCenter::LdConfig) return;
  auto it = LdCenter::LdConfig->ExplosiveShakes.find(EExplosiveShake::MainCamera);
  if (it == LdCenter::LdConfig->ExplosiveShakes.end()) return;
  ExtensionMethod::StartShake(*_tf, LdCenter::LdConfig->ExplosiveDuration, it->second.StrengthPos, it->second.StrengthRotation,
                              it->second.Vibrato);
}

void GameMainCamera::SetBackgroundColor(const engine::Vec4& color) {
  if (!_curCamera) return;
  _curCamera->setBackgroundColor(color);
  // The colour shows only when the camera clears to it, so the clear mode is set along with it.
  _curCamera->setClearMode(engine::CameraClear::Color);
}

engine::Vec3 GameMainCamera::WorldToScreen(const engine::Vec3& worldPos) {
  // Without a camera the answer is the zero vector, so World2UI then works from pixel (0, 0).
  return _curCamera ? _curCamera->worldToScreenPoint(worldPos) : engine::Vec3(0.f);
}

void GameMainCamera::World2UI(const engine::Vec3& worldPos, engine::RectTransform& uiParent, engine::RectTransform& uiTarget) {
  _tempV2 = engine::Vec2(WorldToScreen(worldPos));
  engine::Vec2 local(0.f);
  // When the screen point cannot be converted into the parent's space, the target keeps its
  // previous position.
  if (uiParent.screenToLocal(_tempV2, local)) uiTarget.setAnchoredPosition(local);
}
