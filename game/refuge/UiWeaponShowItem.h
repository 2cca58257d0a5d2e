// UiWeaponShowItem: one gun slot of the weapon room: the index-th owned gun of the room's
// type, equipped (green bar and tag) or not (blue bar), or an empty slot. A press on an
// unequipped gun equips it.
#pragma once
#include <cstdint>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "game/weapons/EWeaponType.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

class UiWeaponShowItem : public engine::Component {
 public:
  enum class EState : int32_t { None = 0, Equip = 1, UnEquip = 2 };
  const char* typeName() const override { return "UiWeaponShowItem"; }
  static constexpr engine::Vec4 ImgBorderColorNone{1.f, 1.f, 1.f, 0.5f};
  static constexpr engine::Vec4 ImgBorderColorUnUse{0.f, 0.f, 0.f, 0.5f};

  engine::Image* icon = nullptr;
  engine::Image* imgUseTag = nullptr;
  engine::Image* imgBk = nullptr;
  engine::Image* imgBorder = nullptr;
  engine::Button* btClick = nullptr;

  void Awake();
  void Init(int32_t index, EWeaponType type);
  void UpdateState();
  void BtClick();
  // A gun was equipped: this slot shows whether it holds that gun.
  void OnWeaponEquip(int32_t weaponId);
  EState State() const { return _eState; }
  int32_t WeaponId() const { return _weaponId; }

  // The press bounce of the room's tabs and slots: half size, then an elastic return.
  static void PressBounce(engine::Node& node);

 private:
  int32_t _weaponId = -1;
  EState _eState = EState::None;
  int32_t _index = 0;
};
