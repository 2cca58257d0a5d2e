// UiGameWin: the win page. Shows the mission, the stars lit one by one and the reward lines;
// credits the mission's coins once, when the page has faded in; offers 500 more coins for a
// reward video; leads to the next mission (or the weapon upgrade) or to the hub. A boss
// mission (every 15th) shows its decoration and only offers the decline button, after 3 s.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/battle/UcdGameWinData.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class FadeGroup;
class Image;
class Node;
class Text;
}  // namespace engine
class UiBtRefuges;
class UiGameWinItem;

class UiGameWin : public PrefabUi {
 public:
  const char* typeName() const override { return "UiGameWin"; }
  static constexpr float Time = 0.18f;
  static constexpr float DeclineDelay = 3.f;
  static constexpr int32_t RewardVideoCoins = 500;

  engine::Node* tfNext = nullptr;
  engine::Node* aniRoot = nullptr;
  std::vector<engine::Image*> starIcon;
  std::vector<engine::Node*> starFx;
  std::vector<UiGameWinItem*> uiGameWinItems;
  engine::Text* tMission = nullptr;
  engine::Text* tMissionBk = nullptr;
  engine::Button* btRefuges = nullptr;
  UiBtRefuges* refugesState = nullptr;  // the hub button's badge (found on btRefuges)
  engine::Node* objBossMission = nullptr;
  engine::Button* btRv = nullptr;
  engine::Button* btNoThanks = nullptr;
  engine::Button* btNext = nullptr;
  engine::FadeGroup* cgNoThanks = nullptr;

  static void OpenUi(std::shared_ptr<UcdGameWinData> data);
  void BtNext();
  void BtRv();
  void BtRefuges();
  static const UcdGameWinData& SettlementData() { return _settlementData; }
  static bool IsShowWeaponUp() { return _isShowWeaponUp; }
  // The coins credited by the current opening (0 until its fade-in has finished).
  int32_t CreditedCoins() const { return _credited; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void PrefabShow() override;
  void UiShow() override;

 private:
  void SetExitState();
  void LeaveTo(void (*next)());
  static inline std::vector<engine::Node*> TfChild;
  static inline bool _isShowWeaponUp = false;
  static inline UcdGameWinData _settlementData;
  engine::Tween _tweenRv;
  engine::Tween _tweenNext;
  engine::Tween _declineTween;
  int32_t _credited = 0;
  bool _creditDue = false;
  bool _leaving = false;
};

// One reward line: its item's number from the reward map (or a given number).
class UiGameWinItem : public engine::Component {
 public:
  const char* typeName() const override { return "UiGameWinItem"; }
  EGameWinItemType itemType = EGameWinItemType::Mission;
  engine::Text* coin = nullptr;
  void Init(const UcdGameWinData& data);
  void Init(int32_t gold);
  // Whether the number has counted up to what the line gives.
  bool CountedUp() const;

 private:
  int32_t _gold = 0;
};
