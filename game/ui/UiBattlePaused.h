// UiBattlePaused: the pause page ("pkUiBattlePaused"). Game time stops once the page has
// faded in (its fades run on real time) and runs again when it hides; resume and close go
// back to the battle, home leaves it for the refuge after an interstitial.
#pragma once
#include <vector>

#include "engine/app/StaticReset.h"

#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class UiBtRefuges;

class UiBattlePaused : public PrefabUi {
 public:
  const char* typeName() const override { return "UiBattlePaused"; }
  engine::Button* btHome = nullptr;
  engine::Button* btResume = nullptr;
  engine::Button* btClose = nullptr;
  engine::Node* aniRoot = nullptr;      // parent of the children that pop in
  UiBtRefuges* refugesState = nullptr;  // the home button's badge (found on btHome)

  static void ShowUi();
  static bool IsOpen() { return _open != nullptr; }
  static UiBattlePaused* Open() { return _open; }
  static void ResetForTests() {
    _open = nullptr;
    TfChild.clear();
  }
  HG_STATIC_RESET(UiBattlePaused, ResetForTests);
  // Resume: closes the page (game time runs again).
  void Close();
  // Home: time runs again, then the battle is left after the interstitial.
  void Home();

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabShow() override;
  void UiShow() override;
  void PrefabHide() override;
  // Esc on the pause page resumes.
  bool OnBackKey() override;
  void PrefabDisable() override;

 private:
  static inline std::vector<engine::Node*> TfChild;
  static inline UiBattlePaused* _open = nullptr;
  bool _leaving = false;
};
