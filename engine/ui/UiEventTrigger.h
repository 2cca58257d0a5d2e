// UiEventTrigger: pointer events as plain callbacks, for screens built in code and for
// tests. Only the events with a callback set are taken (so an unused drag callback does
// not steal drags from a parent).
#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class UiEventTrigger : public Component, public PointerHandler {
 public:
  using Callback = std::function<void(const PointerEventData&)>;
  const char* typeName() const override { return "UiEventTrigger"; }

  Callback onDown, onUp, onClick, onBeginDragCb, onDragCb, onEndDragCb, onEnter, onExit;

  uint32_t pointerEvents() const override;
  void onPointerDown(const PointerEventData& e) override {
    if (onDown) onDown(e);
  }
  void onPointerUp(const PointerEventData& e) override {
    if (onUp) onUp(e);
  }
  void onPointerClick(const PointerEventData& e) override {
    if (onClick) onClick(e);
  }
  void onBeginDrag(const PointerEventData& e) override {
    if (onBeginDragCb) onBeginDragCb(e);
  }
  void onDrag(const PointerEventData& e) override {
    if (onDragCb) onDragCb(e);
  }
  void onEndDrag(const PointerEventData& e) override {
    if (onEndDragCb) onEndDragCb(e);
  }
  void onPointerEnter(const PointerEventData& e) override {
    if (onEnter) onEnter(e);
  }
  void onPointerExit(const PointerEventData& e) override {
    if (onExit) onExit(e);
  }

 protected:
  bool wantsUpdate() const override { return false; }
};

}  // namespace engine
