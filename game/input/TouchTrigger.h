// TouchTrigger: the background touch area of the battle and hub screens. Drags on it turn
// the view; in battle a press with a sniper rifle keeps or restores aiming, and a release
// reports the touch ending.
#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class TouchTrigger : public engine::Component, public engine::PointerHandler {
 public:
  enum class ETouchType : int { TouchBack = 0, TouchZoom = 1, TouchLeft = 2, TouchRight = 3 };
  enum class ETouchBorderType : int { Non = 0, Left = 1, Right = 2 };
  const char* typeName() const override { return "TouchTrigger"; }

  ETouchType curTouchType = ETouchType::TouchBack;
  // Set by the view rotation when it is created.
  static inline std::function<void()> OnDragAction;
  static ETouchBorderType BorderType() { return _borderType; }

  uint32_t pointerEvents() const override {
    return engine::kPointerDown | engine::kPointerUp | engine::kPointerBeginDrag | engine::kPointerDrag | engine::kPointerExit;
  }
  void onPointerDown(const engine::PointerEventData& e) override;
  void onPointerUp(const engine::PointerEventData& e) override;
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onPointerExit(const engine::PointerEventData& e) override;

  // At most one finger down on a phone; always true elsewhere.
  static bool SingleTouch();

 protected:
  bool wantsUpdate() const override { return false; }

 private:
  static inline ETouchBorderType _borderType = ETouchBorderType::Non;
};
