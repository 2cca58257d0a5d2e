// FocusMsg: what the game does when its window loses focus or is minimised. Sound and music
// go quiet until the window is back; a battle in progress is paused (its pause page opens)
// so the player never comes back to a lost fight. The hub only goes quiet (the engine stops
// drawing while the window is minimised).
#pragma once
#include <functional>

#include "game/core/ManagerBase.h"

class FocusMsg : public ManagerBase {
 public:
  const char* typeName() const override { return "FocusMsg"; }
  // Opens the battle's pause page; the battle screen sets it while it is up and clears it
  // when it closes. Called when the window goes away during a battle.
  static inline std::function<void()> PauseBattle;
  // The reaction itself (the engine's window-state listener calls it).
  static void WindowState(bool focused, bool minimized);

 protected:
  void Init() override;
  void onDestroy() override;
  bool wantsUpdate() const override { return false; }

 private:
  int _listener = 0;
};
