#include "game/ui/UiScopeAim.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/GameMainCamera.h"

namespace {
// How opaque a graphic is on the screen: its own alpha times the fade groups above it.
float ShownAlpha(const engine::Graphic* g) {
  if (!g || !g->isActiveAndEnabled()) return 0.f;
  float a = g->alpha();
  for (engine::Node* n = &g->node(); n; n = n->parent())
    if (auto* group = n->getComponent<engine::FadeGroup>()) {
      a *= group->alpha();
      if (group->ignoreParentGroups()) break;
    }
  return a;
}
}  // namespace

void UiScopeAim::PrefabAwake() {
  PrefabUi::PrefabAwake();
  IsAutoCanvasGroupAni = false;
  if (crosshair) crosshair->getComponentsInChildren<engine::Graphic>(_lines);
  for (const char* side : {"SideL", "SideR", "SideU", "SideD"})
    if (engine::Node* n = node().find(side))
      if (auto* g = n->getComponent<engine::Graphic>()) _sides.push_back(g);
  if (engine::Node* n = node().find("Mask")) _mask = n->getComponent<engine::Graphic>();
}

void UiScopeAim::PrefabEnable() {
  PrefabUi::PrefabEnable();
  Colour(false);
  // After the tweens and the late updates, so the fades are as the frame will show them.
  if (auto* eng = engine::Engine::instance(); eng && !_coverHook) _coverHook = eng->addHook(engine::Phase::Sync, [this] { CoverView(); });
}

void UiScopeAim::StopCovering() {
  if (auto* eng = engine::Engine::instance(); eng && _coverHook) eng->removeHook(_coverHook);
  _coverHook = 0;
  if (engine::Camera* cam = engine::Camera::main()) cam->setOpenCircle(engine::Vec3(0.f));
}

void UiScopeAim::PrefabDisable() {
  StopCovering();
  PrefabUi::PrefabDisable();
}

// A page destroyed while shown (the world torn down mid-aim) is never given back to its pool:
// its hook must not outlive it.
void UiScopeAim::onDestroy() {
  StopCovering();
  PrefabUi::onDestroy();
}

engine::Vec3 UiScopeAim::OpenCircle() const {
  if (!_mask || _sides.size() != 4 || ShownAlpha(_mask) < 0.999f) return engine::Vec3(0.f);
  for (const engine::Graphic* g : _sides)
    if (ShownAlpha(g) < 0.999f) return engine::Vec3(0.f);
  auto* rect = _mask->node().getComponent<engine::RectTransform>();
  if (!rect) return engine::Vec3(0.f);
  // The mask is black beyond the circle inscribed in its square, the sides beyond the square.
  const engine::Rect r = rect->localRect();
  const engine::Vec2 c = rect->localToScreenPoint(r.center());
  const float radius = std::min(glm::length(rect->localToScreenPoint(r.center() + engine::Vec2(r.size.x * 0.5f, 0.f)) - c),
                                glm::length(rect->localToScreenPoint(r.center() + engine::Vec2(0.f, r.size.y * 0.5f)) - c));
  return radius > 1.f ? engine::Vec3(c, radius) : engine::Vec3(0.f);
}

void UiScopeAim::CoverView() {
  if (engine::Camera* cam = engine::Camera::main()) cam->setOpenCircle(OpenCircle());
}

void UiScopeAim::PrefabUpdate() {
  const bool onTarget = GameMainCamera::CurLockCharacter() != nullptr;
  if (onTarget != _onTarget) Colour(onTarget);
}

void UiScopeAim::Colour(bool onTarget) {
  _onTarget = onTarget;
  for (engine::Graphic* g : _lines) g->setColor(onTarget ? targetColor : normalColor);
}
