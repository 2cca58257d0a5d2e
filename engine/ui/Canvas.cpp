/*
 * Works out how a canvas maps to the screen. The root test picks the path: a root derives its
 * factor from the screen and settings, a nested canvas borrows its root's. Only the root flag is
 * cached, until the tree stamp moves.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

int Canvas::sortingLayerIndex() const { return SortingLayers::index(_sortingLayerName); }

bool Canvas::isRoot() const {
  if (_rootStamp == Node::treeStamp()) return _root;
  _root = true;
  for (const Node* n = node().parent(); n && _root; n = n->parent())
    if (n->getComponent<Canvas>()) _root = false;
  _rootStamp = Node::treeStamp();
  return _root;
}

float Canvas::scaleFactor() const {
  if (!isRoot()) {
    RectTransform* rt = node().getComponent<RectTransform>();
    Canvas* root = rt ? rt->rootCanvas() : nullptr;
    // Excluding this canvas stops endless recursion; without another root the factor is 1.
    return root && root != this ? root->scaleFactor() : 1.f;
  }
  if (_scaleMode == ScaleMode::ConstantPixelSize) return _constantScale > 0.f ? _constantScale : 1.f;
  const Vec2 screen = UiSystem::screenSize();
  if (_referenceResolution.x <= 0.f || _referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  const float w = screen.x / _referenceResolution.x, h = screen.y / _referenceResolution.y;
  // Blending logarithms balances opposite ratios: w = 2, h = 0.5 and match 0.5 give 1, where a
  // plain average gives 1.25. Shrink takes 0.5.
  const float f = _shrink ? std::min(w, h) : std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * _match);
  return std::max(f, _minScale);
}

Vec2 Canvas::size() const {
  if (isRoot()) return UiSystem::screenSize() / scaleFactor();
  RectTransform* rt = node().getComponent<RectTransform>();
  return rt ? rt->size() : Vec2(0.f);
}

Affine2 Canvas::canvasToScreen() const {
  const float s = scaleFactor();
  const Vec2 screen = UiSystem::screenSize();
  // Half the screen moves the origin from centre to bottom-left corner.
  return Affine2{Vec2(s, 0.f), Vec2(0.f, s), screen * 0.5f};
}

void Canvas::onEnable() {
  _rootStamp = 0;
  UiSystem::registerCanvas(this);
}
void Canvas::onDisable() { UiSystem::unregisterCanvas(this); }

}  // namespace engine
