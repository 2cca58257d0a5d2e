// UiWeaponUpgradeCell: one attribute offer of the upgrade screen. The first cell is paid with
// coins, the others with a reward video; each shows the attribute's value now and after the
// upgrade, and switches to its check mark once bought. A cell with no offer left hides.
#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "game/data/WeaponModel.h"

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

class UiWeaponUpgradeCell : public engine::Component {
 public:
  enum class EState : int32_t { Max = 0, UpCoin = 1, UpFree = 2, Right = 3 };
  const char* typeName() const override { return "UiWeaponUpgradeCell"; }
  static constexpr float BarTime = 0.8f;

  engine::Node* objUpCoin = nullptr;
  engine::Node* objUpFree = nullptr;
  engine::Node* objRight = nullptr;
  engine::Node* objUpInfo = nullptr;
  engine::Slider* slCur = nullptr;
  engine::Slider* slNext = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Text* tName = nullptr;
  engine::Text* tUpValue = nullptr;
  engine::Text* tPrice = nullptr;
  engine::Button* btCoin = nullptr;  // the coin button (on objUpCoin)
  engine::Button* btFree = nullptr;  // the reward-video button (on objUpFree)

  void Awake();
  void Init(int32_t index);
  void SetState(EState state);
  void BtUpLevel();
  void UpgradeFinish();
  EState State() const { return _curState; }
  WeaponModel::EWeaponUpgradeType UpgradeType() const { return _weaponUpgradeType; }
  const WeaponUpAttrInfoBase* AttrInfo() const { return attrInfo.get(); }

 private:
  void UpdateInfo();
  void SetSlider();
  std::unique_ptr<WeaponUpAttrInfoBase> attrInfo;
  WeaponModel::EWeaponUpgradeType _weaponUpgradeType = WeaponModel::EWeaponUpgradeType::Coin;
  EState _curState = EState::Max;
  bool _waiting = false;  // a reward video is on its way
};
