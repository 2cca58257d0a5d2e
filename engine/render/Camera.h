// Camera: a view of the world drawn each frame. Cameras are drawn lowest `order` first;
// each clears its viewport to its background colour, clears only depth (a gun camera that
// draws the held weapon over the world) or clears nothing, then draws the renderers whose
// node layer is in its culling mask (bit n = layer n).
//
// The camera looks along its node's +Z with +Y up (the renderer flips Z for OpenGL). The
// node's scale does not affect the view.
//
// Screen points are pixels of the whole drawable with the origin at the bottom-left corner
// and y going up; viewport points are 0..1 over the camera's own viewport rectangle, also
// from the bottom-left. worldToScreenPoint's z is the distance in front of the camera along
// its forward axis (negative behind it).
#pragma once
#include <cstdint>

#include "engine/app/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClear : int { Color, Depth, None };

class Camera : public Component {
 public:
  const char* typeName() const override { return "Camera"; }

  // Vertical field of view in degrees (perspective cameras).
  float fieldOfView() const { return _fieldOfView; }
  void setFieldOfView(float degrees) { _fieldOfView = degrees; }
  float nearClip() const { return _near; }
  void setNearClip(float v) { _near = v; }
  float farClip() const { return _far; }
  void setFarClip(float v) { _far = v; }
  uint32_t cullingMask() const { return _cullingMask; }
  void setCullingMask(uint32_t mask) { _cullingMask = mask; }
  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask >> layer) & 1u; }
  CameraClear clearMode() const { return _clear; }
  void setClearMode(CameraClear c) { _clear = c; }
  const Vec4& backgroundColor() const { return _background; }
  void setBackgroundColor(const Vec4& c) { _background = c; }
  int order() const { return _order; }
  void setOrder(int order) { _order = order; }
  // Normalised viewport rectangle (x, y, width, height) from the bottom-left.
  const Vec4& viewport() const { return _viewport; }
  void setViewport(const Vec4& rect) { _viewport = rect; }
  // Where the view shows through an opaque cover on the screen (a scope's black mask): a
  // circle in pixels from the bottom-left (x, y, radius); radius 0: nothing covers the view.
  // What lies outside it is not drawn.
  const Vec3& openCircle() const { return _openCircle; }
  void setOpenCircle(const Vec3& circle) { _openCircle = circle; }
  bool isMain() const { return _main; }
  void setMain(bool main) { _main = main; }
  bool orthographic() const { return _ortho; }
  void setOrthographic(bool ortho) { _ortho = ortho; }
  // Half the view height in world units (orthographic cameras).
  float orthographicSize() const { return _orthoSize; }
  void setOrthographicSize(float s) { _orthoSize = s; }

  // Viewport in pixels (x, y, width, height) on the current screen.
  Vec4 pixelRect() const;
  float aspect() const;
  // World → OpenGL eye space (Z flipped), the projection, and both together.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  // Ray from the near plane through a screen point.
  Ray screenPointToRay(const Vec2& screen) const;
  Ray viewportPointToRay(const Vec2& viewport) const;
  // (x px, y px, depth along forward) of a world point.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  Vec3 worldToViewportPoint(const Vec3& world) const;
  // World point at screen (x, y) and the given depth in front of the camera.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Vec2 screenToViewportPoint(const Vec2& screen) const;
  Vec2 viewportToScreenPoint(const Vec2& viewport) const;

  // The first live camera flagged main; nullptr when the scene has none.
  static Camera* main();
  // The screen the helpers work in (kept up to date by the renderer; tests may set it).
  static void setScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  float _fieldOfView = 60.f;
  float _near = 0.3f;
  float _far = 1000.f;
  uint32_t _cullingMask = 0xFFFFFFFFu;
  CameraClear _clear = CameraClear::Color;
  Vec4 _background{0.19f, 0.30f, 0.47f, 1.f};
  int _order = 0;
  Vec4 _viewport{0.f, 0.f, 1.f, 1.f};
  Vec3 _openCircle{0.f};
  bool _main = false;
  bool _ortho = false;
  float _orthoSize = 5.f;
};

}  // namespace engine
