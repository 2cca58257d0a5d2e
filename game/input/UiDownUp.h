// UiDownUp: the aim area of the battle screen, the button the player presses to raise the
// scope and releases to fire. It acts only while the battle is being entered or fought
// (GameFsm::UiDownUpState); drags on it turn the view like drags on the background.
#pragma once
#include <functional>
#include <vector>

#include "engine/app/StaticReset.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class UiDownUp : public engine::Component, public engine::PointerHandler {
 public:
  const char* typeName() const override { return "UiDownUp"; }
  // Set by the view rotation when it is created.
  static inline std::function<void()> OnDragAction;

  uint32_t pointerEvents() const override {
    return engine::kPointerDown | engine::kPointerUp | engine::kPointerBeginDrag | engine::kPointerDrag;
  }
  void onPointerDown(const engine::PointerEventData& e) override;
  void onPointerUp(const engine::PointerEventData& e) override;
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;

  // The aim area's press and release, shared with the desktop aim key.
  static void Press();
  static void Release();
  // An aim area is on screen and takes a press where it stands: the desktop aim key presses
  // only a button the player could press (not while a guide card covers the view before the
  // battle screen has come up, nor a pooled screen's button left behind).
  static bool Shown();
  static void ResetForTests() { _areas.clear(); }
  HG_STATIC_RESET(UiDownUp, ResetForTests);

 protected:
  bool wantsUpdate() const override { return false; }
  void onCreate() override { _areas.push_back(this); }
  void onDestroy() override { std::erase(_areas, this); }

 private:
  static inline std::vector<UiDownUp*> _areas;
};
