// TrailRenderer: a camera-facing ribbon behind a moving node (the sniper bullet's tracer).
// While emitting, it records the node's world position whenever it has moved at least
// minVertexDistance; points older than `time` seconds (scaled time) fall off the tail.
// The width and colour run from the head (newest) to the tail. Widths are world units and
// ignore the node's scale. Disabling the component or its node clears the trail.
#pragma once
#include <array>
#include <cstdint>

#include "engine/app/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  static constexpr int kMaxPoints = 64;
  struct Point {
    Vec3 position;
    float time;
  };

  const char* typeName() const override { return "TrailRenderer"; }

  bool emitting() const { return _emitting; }
  void setEmitting(bool on) { _emitting = on; }
  // Drops every recorded point.
  void clear() { _count = 0; }

  float time = 0.3f;                       // seconds a point lives
  float widthStart = 0.1f;                 // at the head
  float widthEnd = 0.f;                    // at the tail
  Vec4 colorStart{1.f, 0.95f, 0.7f, 1.f};  // at the head
  Vec4 colorEnd{1.f, 0.9f, 0.6f, 0.f};     // at the tail
  float minVertexDistance = 0.1f;
  BlendMode blend = BlendMode::Additive;
  BuiltinTexture texture = BuiltinTexture::Line;

  // Points oldest first; the live head (the node's position while emitting) is not included.
  int pointCount() const { return _count; }
  const Point& point(int i) const { return _points[static_cast<size_t>((_first + i) % kMaxPoints)]; }
  // The head the renderer draws to: the node's position while emitting, else the newest point.
  bool head(Vec3& out) const;
  // Seconds on the trail's clock (scaled time since it was enabled).
  float clock() const { return _clock; }
  // Records the node's position now (the late-update phase calls it each frame).
  void record(float dt);

  int32_t& renderSlot() { return _slot; }

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }
  bool wantsLateUpdate() const override { return true; }
  void onLateUpdate() override;

 private:
  std::array<Point, kMaxPoints> _points{};
  int _first = 0, _count = 0;
  float _clock = 0.f;
  bool _emitting = true;
  int32_t _slot = -1;
};

}  // namespace engine
