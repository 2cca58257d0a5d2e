// UiWeaponMenuCell: one tab of the weapon room, one per weapon type. It shows the equipped
// gun of its type (selected or not) or, with no gun of that type yet, its locked look; a
// press on an unselected tab switches the room to that type.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/weapons/EWeaponType.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

class UiWeaponMenuCell : public engine::Component {
 public:
  enum class EState : int32_t { Select = 0, UnSelect = 1, None = 2 };
  const char* typeName() const override { return "UiWeaponMenuCell"; }

  engine::Image* imgIcon1 = nullptr;
  engine::Image* imgIcon2 = nullptr;
  std::vector<engine::Node*> lsState;  // one object per EState, in its order
  engine::Button* btClick = nullptr;

  // Hooks the button up (once, when the room is first made).
  void Awake();
  void Init(EWeaponType type, EWeaponType selected);
  void SetState(EState state);
  void BtClick();
  // A gun of this tab's type was equipped: the tab shows it.
  void OnWeaponEquip(int32_t weaponId);
  EState State() const { return _state; }
  EWeaponType WeaponType() const { return _weaponType; }

 private:
  void SetIcons(int32_t weaponId);
  EWeaponType _weaponType = EWeaponType::Sniper;
  EState _state = EState::None;
};
