// UiRefugeLobby: the player's menu between battles. The battle button sets off for the next
// mission (the hub opens its gate); the settings button opens the settings; the no-ads
// button tells that it is coming; a red badge counts newly discovered creatures. The weapon
// room, bestiary and shop buttons show from the stage their functions open.
#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
class UiRedState;

class UiRefugeLobby : public PrefabUi {
 public:
  const char* typeName() const override { return "UiRefugeLobby"; }

  engine::Button* btSetting = nullptr;
  engine::Button* btGuns = nullptr;
  engine::Button* btNoAds = nullptr;
  engine::Button* btShop = nullptr;
  engine::Button* btBatting = nullptr;
  engine::Button* btCreatures = nullptr;
  engine::Image* imgWeaponIcon = nullptr;
  UiRedState* creaturesRed = nullptr;
  engine::Node* objGm = nullptr;
  engine::Node* tfBattle = nullptr;
  engine::Node* aniRoot = nullptr;  // parent of the animated children
  // The next mission's card: what the player decides on before pressing battle.
  engine::Text* tMission = nullptr;
  engine::Text* tMode = nullptr;
  engine::Text* tWeapon = nullptr;
  engine::Text* tScene = nullptr;
  engine::Node* tfCurrency = nullptr;  // where the coin and gem counters sit

  static constexpr float Time = 1.0f;
  static constexpr engine::Vec3 TfBattleScale{1.08f, 1.08f, 1.f};

  static void ShowUi();
  // True when newly discovered creatures wait to be looked at.
  static bool RedState();
  static const std::vector<engine::Node*>& TfChild() { return _tfChild; }
  // Esc in the lobby asks whether to quit the game.
  bool OnBackKey() override;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabShow() override;
  void PrefabDisable() override;

 private:
  void BtBattle();
  void ShowMissionCard();
  static inline std::vector<engine::Node*> _tfChild;
  engine::Tween _battleShake;
  engine::Tween _battleScale;
};
