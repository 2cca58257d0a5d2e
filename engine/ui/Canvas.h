// Canvas: a UI drawing surface. A root canvas (no canvas above it) covers the screen: its
// rect is the screen size divided by its scale factor, centred on the screen with y up.
// With ScaleWithScreenSize the factor blends the width and height ratios to the reference
// resolution (match 0 follows the width, 1 the height), so layouts authored for the
// reference keep their proportions at any window size; the game's reference is 1280x720,
// shrunk to fit, never below a legible minimum.
//
// Canvases draw by sorting layer (SortingLayers) and sorting order, later ones on top; a
// nested canvas draws inside its parent's order unless it overrides sorting, in which case
// it sorts among the root canvases with its own layer and order. Inside a canvas, the
// scene tree's order decides (later siblings on top). A disabled canvas hides its subtree
// and takes no touches.
#pragma once
#include <string>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class ScaleMode : int { ConstantPixelSize, ScaleWithScreenSize };

  const char* typeName() const override { return "Canvas"; }

  const std::string& sortingLayerName() const { return _sortingLayerName; }
  void setSortingLayerName(std::string name) {
    _sortingLayerName = std::move(name);
    ++s_settingsStamp;
  }
  int sortingLayerIndex() const;
  int sortingOrder() const { return _sortingOrder; }
  void setSortingOrder(int order) {
    if (order != _sortingOrder) ++s_settingsStamp;
    _sortingOrder = order;
  }
  bool overrideSorting() const { return _overrideSorting; }
  void setOverrideSorting(bool on) {
    if (on != _overrideSorting) ++s_settingsStamp;
    _overrideSorting = on;
  }

  ScaleMode scaleMode() const { return _scaleMode; }
  void setScaleMode(ScaleMode m) {
    _scaleMode = m;
    ++s_settingsStamp;
  }
  Vec2 referenceResolution() const { return _referenceResolution; }
  void setReferenceResolution(Vec2 r) {
    _referenceResolution = r;
    ++s_settingsStamp;
  }
  // 0 matches the width, 1 the height.
  float match() const { return _match; }
  void setMatch(float m) {
    _match = m;
    ++s_settingsStamp;
  }
  // Shrink: the largest factor at which the whole reference resolution fits the screen, so a
  // layout authored for it never overlaps itself in a narrow or portrait window (match unused).
  bool shrink() const { return _shrink; }
  void setShrink(bool on) {
    _shrink = on;
    ++s_settingsStamp;
  }
  // The smallest factor (screen pixels per canvas unit): text stays legible in small windows;
  // the canvas then has fewer units than the reference, and anchored layouts close in.
  float minScale() const { return _minScale; }
  void setMinScale(float f) {
    _minScale = f;
    ++s_settingsStamp;
  }
  // The factor for ConstantPixelSize.
  void setConstantScaleFactor(float f) {
    _constantScale = f;
    ++s_settingsStamp;
  }

  // True when no canvas is above this one (kept until the scene tree changes).
  bool isRoot() const;
  // Moves whenever any canvas's sorting or scaling settings change (the UI's layout cache).
  static uint64_t settingsStamp() { return s_settingsStamp; }
  // Screen pixels per canvas unit (of the root canvas this one belongs to).
  float scaleFactor() const;
  // Size in canvas units (a root canvas: the screen; a nested one: its rect).
  Vec2 size() const;
  // Root canvas space (origin at the screen centre, y up) → screen pixels (origin at the
  // bottom-left corner, y up).
  Affine2 canvasToScreen() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  std::string _sortingLayerName = "Default";
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 _referenceResolution{768.f, 1366.f};
  float _match = 0.f;
  bool _shrink = false;
  float _minScale = 0.f;
  float _constantScale = 1.f;
  mutable uint64_t _rootStamp = 0;  // Node::treeStamp() when _root was found
  mutable bool _root = true;
  static inline uint64_t s_settingsStamp = 1;
};

}  // namespace engine
