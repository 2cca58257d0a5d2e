/*
 * Derives the event mask from the callbacks set at the time of the call, so assigning or clearing
 * one needs no registration.
 */
#include "engine/ui/UiEventTrigger.h"

namespace engine {

uint32_t UiEventTrigger::pointerEvents() const {
  uint32_t m = 0;
  if (onDown) m |= kPointerDown;
  if (onUp) m |= kPointerUp;
  if (onClick) m |= kPointerClick;
  if (onBeginDragCb) m |= kPointerBeginDrag;
  if (onDragCb) m |= kPointerDrag;
  if (onEndDragCb) m |= kPointerEndDrag;
  if (onEnter) m |= kPointerEnter;
  if (onExit) m |= kPointerExit;
  return m;
}

}  // namespace engine
