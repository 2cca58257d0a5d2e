// PrefabUi: the base of every screen, panel, pop-up, HUD element and floating label. Each is
// a pooled object opened through UiManager on one of the five layers, sorted inside it, faded
// in when shown and out when hidden (on real time, so fades play while the game is paused),
// and returned to its pool when closed.
#pragma once
#include <memory>

#include "engine/tween/Tween.h"
#include "game/pool/PrefabCreateUiData.h"
#include "game/pool/PrefabObject.h"

namespace engine {
class Canvas;
class FadeGroup;
}  // namespace engine

class PrefabUi : public PrefabObject {
 public:
  const char* typeName() const override { return "PrefabUi"; }

  engine::FadeGroup* CanvasGroup = nullptr;  // the object's fade group, or none
  engine::Canvas* CurCanvas = nullptr;       // its own canvas, or none
  PrefabCreateUiData Data;                   // copied from the create data on every enable
  bool IsAutoCanvasGroupAni = false;         // true when a fade group exists

  // The screen's own payload given when it was opened.
  const std::shared_ptr<IUiDataBase>& UiData() const { return Data.UiData; }
  template <typename T> T* UiDataAs() const { return dynamic_cast<T*>(Data.UiData.get()); }
  // Shows the object again (its fade and UiShow) if it is in use.
  void ResetShowUi();
  // Fades in (true) or out (false) when the object has a fade group.
  void SetCanvasGroupState(bool state);
  EUiSortingLayer SortingLayer() const { return Data.UiSortingLayer; }

  virtual void PrefabShow() { SetCanvasGroupState(true); }
  virtual void PrefabHide() { SetCanvasGroupState(false); }
  // Screens override these: after the fade-in, after the fade-out, guide start, language.
  virtual void UiShow() {}
  virtual void UiHide() {}
  virtual void BeginGuide() {}
  virtual void ChangeLanguage() {}
  // What the screen does when the player presses Esc (the back key); true when it took the
  // key. Screens that say no let the key fall through to the screen below.
  virtual bool OnBackKey() { return false; }

  static constexpr float ShowFadeTime = 0.5f;
  static constexpr float HideFadeTime = 0.25f;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void onDestroy() override;

 private:
  void EsChangeLanguage() { ChangeLanguage(); }
  engine::Tween _canvasTween;
};
