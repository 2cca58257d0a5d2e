// GameMainCamera: the camera that renders the world. It marks the character under the
// crosshair while aiming (every 15th frame), switches its culling mask between the battle,
// hub and weapon-room views, shakes on explosions, takes the scene's background colour, and
// converts world positions to points on UI rectangles for head panels and damage numbers.
#pragma once
#include "engine/app/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "game/core/EventData.h"

namespace engine {
class Camera;
class Node;
class RectTransform;
}  // namespace engine
class CharacterNpc;

class GameMainCamera : public engine::Component {
 public:
  const char* typeName() const override { return "GameMainCamera"; }

  static engine::Node* Tf() { return _tf; }
  static engine::Camera* CurCamera() { return _curCamera; }
  static CharacterNpc* CurLockCharacter() { return _curLockCharacter; }
  // Marks the living character under the screen centre (its head panel shows its
  // description); with nothing there the mark is cleared. Acts on every 15th frame only,
  // unless the debug switch is on.
  static void CheckCharacter();
  // The marking itself, without the frame gate.
  static void MarkUnderCrosshair();
  // Clears the mark (and the marked character's description).
  static void TryUnlockAim();
  // Shakes this camera for the explosion shake time.
  static void StartShake();
  // Solid-colour clear with the colour (nothing without a main camera).
  static void SetBackgroundColor(const engine::Vec4& color);
  // This camera's projection of a world position (pixels, y up; z is the depth).
  static engine::Vec3 WorldToScreen(const engine::Vec3& worldPos);
  // Places uiTarget over worldPos, in the local space of uiParent.
  static void World2UI(const engine::Vec3& worldPos, engine::RectTransform& uiParent, engine::RectTransform& uiTarget);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void EsChangeMask(const EventInt& mask);
  void EsBattleClear() { _curLockCharacter = nullptr; }
  void EsExplosiveShake() { StartShake(); }
  static inline engine::Node* _tf = nullptr;
  static inline engine::Camera* _curCamera = nullptr;
  static inline engine::Vec3 _sceneCenterPoint{0.f};
  static inline engine::Ray _ray;
  static inline CharacterNpc* _curLockCharacter = nullptr;
  static inline engine::Vec2 _tempV2{0.f};
};
