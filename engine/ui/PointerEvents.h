// Pointer events of the UI. A component that wants touches on its node implements
// PointerHandler and says which events it takes. Touches land on the topmost graphic that
// is a raycast target (Canvas sorting, then tree order, honouring fade groups); each event
// then goes to the nearest node at or above it that has a handler for that event:
//   down        the touch went down on the element
//   up          the touch that went down here went up (wherever it is now)
//   click       it went up over the same element it went down on, without a drag taking it
//   beginDrag   the touch moved more than the drag threshold (10 px) from where it went down
//   drag        once per frame while dragging and moving
//   endDrag     the dragging touch went up
//   enter/exit  the touch came over / left the element (a touch that goes up also exits)
// When a drag starts on another element than the one that took the down, that element gets
// its up at once and no click.
#pragma once
#include <cstdint>

#include "engine/app/Math.h"

namespace engine {

class Node;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.f};         // screen pixels (origin bottom-left, y up)
  Vec2 delta{0.f};            // movement since the last event of this touch
  Vec2 pressPosition{0.f};    // where it went down
  Node* pressNode = nullptr;  // node that took the down (or would take the click)
  Node* hoverNode = nullptr;  // the graphic's node under the touch now
  bool dragging = false;
  bool eligibleForClick = false;
};

enum PointerEventKind : uint32_t {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kPointerBeginDrag = 1u << 3,
  kPointerDrag = 1u << 4,
  kPointerEndDrag = 1u << 5,
  kPointerEnter = 1u << 6,
  kPointerExit = 1u << 7,
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The PointerEventKind bits of the events this handler takes.
  virtual uint32_t pointerEvents() const = 0;
  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  virtual void onPointerClick(const PointerEventData&) {}
  virtual void onBeginDrag(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onEndDrag(const PointerEventData&) {}
  virtual void onPointerEnter(const PointerEventData&) {}
  virtual void onPointerExit(const PointerEventData&) {}
};

}  // namespace engine
