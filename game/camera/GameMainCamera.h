// GameMainCamera: the camera that renders the world. It switches its culling mask between
// the battle, hub and weapon-room views, takes the scene's background colour, and converts
// world positions to screen points for head panels.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "game/core/EventData.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

class GameMainCamera : public engine::Component {
 public:
  const char* typeName() const override { return "GameMainCamera"; }

  static engine::Node* Tf() { return _tf; }
  static engine::Camera* CurCamera() { return _curCamera; }
  // Solid-colour clear with the colour (nothing without a main camera).
  static void SetBackgroundColor(const engine::Vec4& color);
  // This camera's projection of a world position (pixels, y up; z is the depth).
  static engine::Vec3 WorldToScreen(const engine::Vec3& worldPos);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void EsChangeMask(IEventData& data);
  static inline engine::Node* _tf = nullptr;
  static inline engine::Camera* _curCamera = nullptr;
};
