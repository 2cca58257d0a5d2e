/*
 * Keeps a moving node's path as timed points in a ring buffer, dropping expired ones from the old
 * end before each new position is considered.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/app/Time.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Node.h"

namespace engine {

void TrailRenderer::onEnable() {
  RenderScene::get().trails.add(this, _slot);
  clear();
}

void TrailRenderer::onDisable() {
  RenderScene::get().trails.remove(_slot, [](TrailRenderer* t) -> int32_t& { return t->renderSlot(); });
  clear();
}

void TrailRenderer::onLateUpdate() { record(Time::deltaTime()); }

bool TrailRenderer::head(Vec3& out) const {
  if (_emitting && created()) {
    out = node().position();
    return true;
  }
  if (_count == 0) return false;
  out = point(_count - 1).position;
  return true;
}

void TrailRenderer::record(float dt) {
  _clock += dt > 0.f ? dt : 0.f;
  // Points lie in time order, so the loop can stop at the first one still young enough.
  while (_count > 0 && _clock - point(0).time > time) {
    _first = (_first + 1) % kMaxPoints;
    --_count;
  }
  if (!_emitting || !created()) return;
  const Vec3 p = node().position();
  if (_count > 0) {
    const Vec3 d = p - point(_count - 1).position;
    if (glm::dot(d, d) < minVertexDistance * minVertexDistance) return;
  }
  // A full ring gives up its oldest point: with _first at 63, it wraps to 0 and the new point
  // lands in slot (0 + 63) % 64 = 63, just freed.
  if (_count == kMaxPoints) {
    _first = (_first + 1) % kMaxPoints;
    --_count;
  }
  _points[static_cast<size_t>((_first + _count) % kMaxPoints)] = Point{p, _clock};
  ++_count;
}

}  // namespace engine
