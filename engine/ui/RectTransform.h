// RectTransform: the rectangle of a UI node. Every UI node carries one. The node's local
// position, rotation and scale stay the node's own (tweens move them as usual); the rect
// adds the size, the pivot (the point of the rect at the node's position, 0..1 from the
// bottom-left corner) and the anchors (where in the parent's rect the node is attached).
//
// UI space is in canvas units with y up; a root canvas spans the screen (see Canvas).
// The anchored position is the pivot's offset from the anchor point (the anchors'
// rectangle interpolated by the pivot). Until a rect is first placed under a parent rect,
// its node's local x and y are read as the anchored position; from then on, when the
// anchor point moves (the parent resized, the node re-parented) the node moves with it, so
// the anchored position is kept.
//
// With anchorMin == anchorMax the size is sizeDelta; with stretched anchors each stretched
// axis is the anchors' span of the parent plus sizeDelta.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

// A 2D affine map: p' = x * p.x + y * p.y + t.
struct Affine2 {
  Vec2 x{1.f, 0.f};
  Vec2 y{0.f, 1.f};
  Vec2 t{0.f};
  Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + t; }
  // False when the map squashes everything onto a line (a zero scale).
  bool inverse(Affine2& out) const;
  Affine2 operator*(const Affine2& o) const { return {x * o.x.x + y * o.x.y, x * o.y.x + y * o.y.y, apply(o.t)}; }
};

struct Rect {
  Vec2 min{0.f};
  Vec2 size{0.f};
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
 public:
  const char* typeName() const override { return "RectTransform"; }

  Vec2 anchorMin() const { return _anchorMin; }
  Vec2 anchorMax() const { return _anchorMax; }
  Vec2 pivot() const { return _pivot; }
  Vec2 sizeDelta() const { return _sizeDelta; }
  void setAnchorMin(Vec2 a) { change(_anchorMin, a); }
  void setAnchorMax(Vec2 a) { change(_anchorMax, a); }
  void setAnchors(Vec2 min, Vec2 max) {
    change(_anchorMin, min);
    change(_anchorMax, max);
  }
  void setPivot(Vec2 p) { change(_pivot, p); }
  void setSizeDelta(Vec2 s) { change(_sizeDelta, s); }
  // Stretches over the whole parent (anchors 0..1, no size difference).
  void stretch();

  // The rect's size in canvas units.
  Vec2 size() const;
  // Sets sizeDelta so that size() becomes `s` with the current anchors.
  void setSize(Vec2 s);
  // The rect in its own local space (the pivot at the origin).
  Rect localRect() const;

  Vec2 anchoredPosition();
  void setAnchoredPosition(Vec2 p);

  // The nearest rect above this one, or nullptr.
  RectTransform* parentRect() const;
  // The nearest canvas on this node or above; the root canvas (the topmost).
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // Local space of this rect → screen pixels (origin bottom-left, y up), through the root
  // canvas. Without a root canvas the map is the identity.
  Affine2 localToScreen() const;
  Vec2 localToScreenPoint(Vec2 local) const { return localToScreen().apply(local); }
  // Screen pixels → this rect's local space; false when the rect is squashed flat.
  bool screenToLocal(Vec2 screen, Vec2& local) const;
  bool containsScreenPoint(Vec2 screen) const;

  // Counts changes of the anchors, pivot and size (the layout pass redoes only what changed).
  uint32_t version() const { return _version; }

  // Brings the node's position in line with the current anchor point.
  void sync();
  // The same with the parent's rect already known (the layout pass walks down the tree);
  // returns this rect's local rect.
  Rect syncIn(const Rect* parentLocalRect);

 private:
  void change(Vec2& field, Vec2 value) {
    if (field == value) return;
    field = value;
    ++_version;
  }
  Vec2 anchorReference() const;
  void moveTo(Vec2 reference);
  // This node's root canvas, or null: probed again only after the tree changed (a component
  // added, removed or switched), since sizes are asked for many times a frame.
  Canvas* ownRootCanvas() const;
  Vec2 _anchorMin{0.5f};
  Vec2 _anchorMax{0.5f};
  Vec2 _pivot{0.5f};
  Vec2 _sizeDelta{100.f};
  bool _synced = false;
  Vec2 _lastReference{0.f};
  uint32_t _version = 0;
  mutable uint64_t _canvasStamp = ~0ull;
  mutable Canvas* _ownRootCanvas = nullptr;
};

}  // namespace engine
