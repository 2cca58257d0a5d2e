// UiGunsPanel: the weapon room of the refuge. One tab per weapon type, the owned guns of the
// chosen type as slots (a press equips one), and the equipped gun's name and attribute bars;
// the hub shows that gun's model on the workbench. The exit button goes back to the lobby.
#pragma once
#include <vector>

#include "engine/app/StaticReset.h"
#include "game/ui/PrefabUi.h"
#include "game/weapons/EWeaponType.h"
#include "game/weapons/WeaponsEvents.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class UiWeaponAttrCell;
class UiWeaponMenuCell;
class UiWeaponShowItem;

class UiGunsPanel : public PrefabUi {
 public:
  const char* typeName() const override { return "UiGunsPanel"; }

  engine::Button* btExit = nullptr;
  engine::Text* tWeaponName = nullptr;
  engine::Text* tWeaponType = nullptr;
  engine::Node* tfAttrs = nullptr;
  engine::Node* tfWeaponTag = nullptr;
  engine::Node* tfWeapons = nullptr;

  static void ShowUi();
  void BtExit();

  // The cells found under the three roots when the room was first made.
  static const std::vector<UiWeaponAttrCell*>& LsWeaponAttrs() { return _lsWeaponAttrs; }
  static const std::vector<UiWeaponMenuCell*>& LsWeaponTags() { return _lsWeaponTags; }
  static const std::vector<UiWeaponShowItem*>& LsWeaponItems() { return _lsWeaponItems; }
  static EWeaponType CurWeaponType() { return _curWeaponType; }
  static int32_t CurWeaponId() { return _curWeaponId; }
  static void ResetForTests();
  HG_STATIC_RESET(UiGunsPanel, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabEvent() override;
  void PrefabShow() override;
  void onDestroy() override;

 private:
  void ChangeWeaponType(const EdWeaponType& e);
  void EsWeaponEquip(const EventInt& e);
  void InitWeaponTags();
  void InitWeaponCell();
  void InitWeaponAttr();
  static inline std::vector<UiWeaponAttrCell*> _lsWeaponAttrs;
  static inline std::vector<UiWeaponMenuCell*> _lsWeaponTags;
  static inline std::vector<UiWeaponShowItem*> _lsWeaponItems;
  static inline EWeaponType _curWeaponType = EWeaponType::Sniper;
  static inline int32_t _curWeaponId = -1;
  bool _leaving = false;
};
