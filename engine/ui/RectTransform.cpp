/*
 * Works out UI rects on demand from the parent's rect and keeps each node's position in step with
 * its anchor point. Sizes and local rects build on the parent's, with a root canvas supplying its
 * own size. Both sync and syncIn end in moveTo, which remembers the last anchor point so that
 * later calls add just its movement. Screen conversions go through the topmost canvas.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The output must be a different object, since its axes are written while this map's are still
// being read. It is left untouched on failure.
bool Affine2::inverse(Affine2& out) const {
  const float det = x.x * y.y - y.x * x.y;
  if (std::abs(det) < 1e-12f) return false;
  const float inv = 1.f / det;
  out.x = Vec2(y.y, -x.y) * inv;
  out.y = Vec2(-y.x, x.x) * inv;
  // Uses the axes just inverted, so it has to come last: scale 2 with offset (10, 0) inverts to
  // scale 0.5 with offset (-5, 0).
  out.t = -(out.x * t.x + out.y * t.y);
  return true;
}

void RectTransform::stretch() {
  change(_anchorMin, Vec2(0.f));
  change(_anchorMax, Vec2(1.f));
  change(_sizeDelta, Vec2(0.f));
}

RectTransform* RectTransform::parentRect() const {
  Node* p = node().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
  if (Canvas* c = ownRootCanvas()) return c->size();
  const RectTransform* parent = parentRect();
  const Vec2 parentSize = parent ? parent->size() : Vec2(0.f);
  // With a parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of -20, the width is 400 - 20 =
  // 380. Without a parent rect the size is just sizeDelta.
  return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

void RectTransform::setSize(Vec2 s) {
  const RectTransform* parent = parentRect();
  const Vec2 parentSize = parent ? parent->size() : Vec2(0.f);
  change(_sizeDelta, s - parentSize * (_anchorMax - _anchorMin));
}

Rect RectTransform::localRect() const {
  const Vec2 s = size();
  Vec2 pivot = _pivot;
  // A root canvas is centred on its origin whatever its pivot says.
  if (ownRootCanvas()) pivot = Vec2(0.5f);
  return Rect{-pivot * s, s};
}

Vec2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return Vec2(0.f);
  const Rect pr = parent->localRect();
  return pr.min + pr.size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::sync() {
  if (ownRootCanvas()) return;  // a root canvas is placed on the screen
  moveTo(anchorReference());
}

// Repeats the formulas of anchorReference, size and localRect on the given rect, so a change to
// one must be made in the other. Unlike sync it does not test for a root canvas.
Rect RectTransform::syncIn(const Rect* parent) {
  const Vec2 parentSize = parent ? parent->size : Vec2(0.f);
  const Vec2 ref = parent ? parent->min + parent->size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot) : Vec2(0.f);
  moveTo(ref);
  const Vec2 s = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
  return Rect{-_pivot * s, s};
}

void RectTransform::moveTo(Vec2 ref) {
  if (!_synced) {
    _synced = true;
    _lastReference = ref;
    if (ref != Vec2(0.f)) {
      Vec3 p = node().localPosition();
      node().setLocalPosition(Vec3(p.x + ref.x, p.y + ref.y, p.z));
    }
    return;
  }
  if (ref != _lastReference) {
    Vec3 p = node().localPosition();
    // Adding just the difference keeps movement applied to the node in between: at x 60 with the
    // reference going from 50 to 70, the node goes to 80.
    node().setLocalPosition(Vec3(p.x + ref.x - _lastReference.x, p.y + ref.y - _lastReference.y, p.z));
    _lastReference = ref;
  }
}

Vec2 RectTransform::anchoredPosition() {
  // Without this, _lastReference could still hold the anchor point from before a parent was
  // resized.
  sync();
  const Vec3 p = node().localPosition();
  return Vec2(p.x, p.y) - _lastReference;
}

void RectTransform::setAnchoredPosition(Vec2 a) {
  sync();
  const Vec3 p = node().localPosition();
  node().setLocalPosition(Vec3(_lastReference.x + a.x, _lastReference.y + a.y, p.z));
}

Canvas* RectTransform::ownRootCanvas() const {
  if (_canvasStamp != Node::treeStamp()) {
    Canvas* c = node().getComponent<Canvas>();
    // A null result is cached as well, so nodes without a canvas also skip the lookup until the
    // tree stamp changes.
    _ownRootCanvas = c && c->isRoot() ? c : nullptr;
    _canvasStamp = Node::treeStamp();
  }
  return _ownRootCanvas;
}

Canvas* RectTransform::canvas() const { return node().getComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* root = nullptr;
  for (const Node* n = &node(); n; n = n->parent())
    if (Canvas* c = n->getComponent<Canvas>()) root = c;
  return root;
}

Affine2 RectTransform::localToScreen() const {
  Canvas* root = rootCanvas();
  if (!root) return Affine2{};
  // The rect's local space in the root canvas's space, through full node matrices so
  // rotation and scale anywhere in between count.
  const Mat4 rel = glm::inverse(root->node().worldMatrix()) * node().worldMatrix();
  // The matrix is column-major: columns 0 and 1 are the axes and column 3 the translation. Depth
  // is dropped.
  const Affine2 local{Vec2(rel[0][0], rel[0][1]), Vec2(rel[1][0], rel[1][1]), Vec2(rel[3][0], rel[3][1])};
  return root->canvasToScreen() * local;
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) const {
  Affine2 inv;
  if (!localToScreen().inverse(inv)) return false;
  local = inv.apply(screen);
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  Vec2 local;
  // The conversion must come first, as local has no usable value when it fails.
  return screenToLocal(screen, local) && localRect().contains(local);
}

}  // namespace engine
