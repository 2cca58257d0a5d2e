// UiBattleMain: the battle screen ("pkUiBattleMain"), open from battle entry to battle clear.
// It holds the touch areas (aim button and background), the pause button, the aim group with
// the weapon's small sight, the mission banner and zombie counter, the player's health, and
// the scope layer of the mission's weapon type (the sniper scope, also for the rocket
// launcher, or the assault-rifle sight). Esc and a lost window focus open the pause page.
#pragma once
#include "engine/tween/Tween.h"
#include "game/data/ExplosiveShake.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class FadeGroup;
class Image;
class Node;
}  // namespace engine

class UiBattleMain : public PrefabUi {
 public:
  const char* typeName() const override { return "UiBattleMain"; }

  engine::Node* tfPaused = nullptr;             // the pause button's node
  engine::Node* tfAimRoot = nullptr;            // where the scope layer goes
  engine::FadeGroup* aimCanvasGroup = nullptr;  // the aim group
  engine::Image* imgSmallSight = nullptr;       // the weapon's small sight picture

  // Opens the screen (battle entry).
  static void ShowUi();
  static UiBattleMain* Current() { return _current; }
  // Shows or hides the pause button.
  static void SetBtPausedState(bool state);
  // Opens the pause page if the battle can be paused now (pause button shown and ready);
  // the desktop's Esc and a lost window focus come here. True when it opened.
  static bool TryPause();
  static bool WeaponAimState() { return _weaponAimState; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabEvent() override;
  // Esc: the pause page (taken whenever the battle screen is up).
  bool OnBackKey() override;
  void PrefabDisable() override;

 private:
  void EsSyncAimState(const EventBool& data);
  void EsCreateWeaponAim(const EventInt& data);
  void EsBattling() { SetBtPausedState(true); }
  void EsBattleEnd() { SetBtPausedState(false); }
  void EsBattleClear();
  void ExplosiveShake();
  static inline UiBattleMain* _current = nullptr;
  static inline bool _weaponAimState = false;
  static inline engine::Button* _btPaused = nullptr;
  static inline ::ExplosiveShake _explosiveShake;
  engine::Tween _aimFade;
};
