/*
 * Keeps a graphic's mesh cached and decides when to rebuild it. mesh() compares the rect, scale
 * and dirty flag with the last build, has the subclass fill the vertices, then runs the node's
 * enabled modifiers in component order. markDirty() lets a modifier ask for that rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiMeshModifier.h"

namespace engine {

Graphic::~Graphic() { Tweens::killTarget(this); }

void Graphic::setColor(const Vec4& c) {
  if (c == _color) return;
  _color = c;
  _dirty = true;
}

RectTransform& Graphic::rect() {
  if (!_rect) {
    _rect = node().getComponent<RectTransform>();
    if (!_rect) _rect = node().addComponent<RectTransform>();
  }
  return *_rect;
}

const std::vector<UiVertex>& Graphic::mesh(float scale) { return mesh(scale, rect().localRect()); }

const std::vector<UiVertex>& Graphic::mesh(float scale, const Rect& lr) {
  const Vec2 size = lr.size;
  const Vec2 pivot = lr.min;  // the rect's corner moves when the pivot does
  if (_dirty || size != _builtSize || pivot != _builtPivot || scale != _builtScale || meshStale(scale)) {
    // Modifiers change vertices in place, so each rebuild starts from empty or their effects would
    // pile up.
    _mesh.clear();
    buildMesh(_mesh, lr, scale);
    for (auto& c : node().components()) {
      auto* m = dynamic_cast<UiMeshModifier*>(c.get());
      if (m && m->isActiveAndEnabled() && !_mesh.empty()) m->modifyMesh(_mesh);
    }
    _dirty = false;
    _builtSize = size;
    _builtPivot = pivot;
    _builtScale = scale;
  }
  return _mesh;
}

void UiMeshModifier::markDirty() {
  for (auto& c : node().components())
    if (auto* g = dynamic_cast<Graphic*>(c.get())) g->setDirty();
}

}  // namespace engine
