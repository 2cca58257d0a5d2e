// UiQuitConfirm: the small "quit the game?" question that Esc raises in the refuge when no
// other screen is open. Yes quits as the window's close button does (the game saves as on
// every quit); No, Esc or a tap beside the box closes the question.
#pragma once
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
}

class UiQuitConfirm : public PrefabUi {
 public:
  const char* typeName() const override { return "UiQuitConfirm"; }
  engine::Button* btYes = nullptr;
  engine::Button* btNo = nullptr;

  static void ShowUi();
  bool OnBackKey() override;

 protected:
  void PrefabAwake() override;
};
