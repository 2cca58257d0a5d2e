// UiRefugeCreatures: the bestiary, the screen of the refuge's creatures room. A list of every
// zombie kind (cells under _group, one per row of the zombie table) and, on a second panel
// that slides up over it, the selected kind's descriptions, shown as enough of that kind have
// been killed (LdConfig refugeDes1 / refugeDes2). The captive specimen wears the selected
// kind's skin; it threatens or is fondled on request once enough of the kind have died, and
// the two buttons work only while it stands idle. The exit (or Esc) goes back to the lobby.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/StaticReset.h"
#include "engine/tween/Tween.h"
#include "game/core/EventData.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class FadeGroup;
class Node;
class Text;
}  // namespace engine
class UiRefugeCreaturesCell;

class UiRefugeCreatures : public PrefabUi {
 public:
  const char* typeName() const override { return "UiRefugeCreatures"; }

  engine::Button* btExit = nullptr;
  engine::Button* btThreaten = nullptr;
  engine::Button* btFondle = nullptr;
  engine::Button* btShowDes = nullptr;
  engine::Button* btCloseDes = nullptr;
  engine::Node* tfIcon = nullptr;  // the list panel
  engine::Node* tfDes = nullptr;   // the description panel
  engine::FadeGroup* tfIconGroup = nullptr;
  engine::FadeGroup* tfDesGroup = nullptr;
  engine::Node* _desCanvasGroup2 = nullptr;  // the second description and its caption
  engine::Node* _lock1 = nullptr;
  engine::Node* _lock2 = nullptr;
  engine::Text* _lock1Text = nullptr;
  engine::Text* _lock2Text = nullptr;
  engine::Text* _des1 = nullptr;
  engine::Text* _des2 = nullptr;
  engine::Text* textKilled = nullptr;
  engine::Text* creatureNameText = nullptr;
  engine::Node* objDesRedPoint = nullptr;
  engine::Node* _group = nullptr;  // the cells' container

  static constexpr float HideY = -590.f;
  static constexpr float MoveSpeedY = 0.8f;
  static constexpr const char* LockText = "Kill {0} more  to show description.";
  static constexpr const char* FunctionTip = "Kill {0} more to open Function.";
  // Developer switch: every kind shown and every action open (off in normal play).
  static inline bool DevUnlock = false;

  static void ShowUi();
  static const std::vector<UiRefugeCreaturesCell*>& Zombies() { return _zombies; }
  static UiRefugeCreaturesCell* CurSelectCell() { return _curSelectCell; }
  static int32_t Killed() { return _killed; }
  static void ResetForTests();
  HG_STATIC_RESET(UiRefugeCreatures, ResetForTests);

  void NewSelect(UiRefugeCreaturesCell& cell);
  // Slides to the list (true) or to the description (false).
  void ShowContent(bool isTfIcon);
  void BtExit();
  void BtThreaten();
  void BtFondle();
  void BtShowDes();
  bool DesRedPointShown() const;

 protected:
  void PrefabAwake() override;
  void PrefabEvent() override;
  void PrefabShow() override;
  bool OnBackKey() override;
  void onDestroy() override;

 private:
  void UpdateInfo();
  void UpdateDesRedPoint();
  void HideDesRedPoint();
  void EsRefugeCreaturesAniState(const EventBool& e);
  static inline std::vector<UiRefugeCreaturesCell*> _zombies;
  static inline UiRefugeCreaturesCell* _curSelectCell = nullptr;
  static inline int32_t _killed = 0;
  bool _leaving = false;
  engine::Tween _desShake;
  engine::Tween _moves[4];
};
