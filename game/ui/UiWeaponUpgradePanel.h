// UiWeaponUpgradePanel: the upgrade screen after some won missions, over a 3D view of the
// equipped sniper rifle: one part offer and the attribute offers (coins or a reward video),
// the coin counter, and a button that goes on to the next mission.
#pragma once
#include <vector>

#include "engine/app/StaticReset.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class ObjWeaponUpgrade;
class UiWeaponParts;
class UiWeaponUpgradeCell;

class UiWeaponUpgradePanel : public PrefabUi {
 public:
  const char* typeName() const override { return "UiWeaponUpgradePanel"; }

  engine::Button* btClose = nullptr;
  UiWeaponParts* uiWeaponParts = nullptr;
  engine::Node* tfAttrCells = nullptr;
  engine::Node* aniRoot = nullptr;     // the animated children's parent
  engine::Node* tfCurrency = nullptr;  // where the coin counter goes

  static void ShowUi();
  void BtClose();
  const std::vector<UiWeaponUpgradeCell*>& Attrs() const { return attrs; }
  static ObjWeaponUpgrade* ObjWeaponUp() { return _objWeaponUp; }
  static void ResetForTests();
  HG_STATIC_RESET(UiWeaponUpgradePanel, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabShow() override;

 private:
  std::vector<UiWeaponUpgradeCell*> attrs;
  static inline std::vector<engine::Node*> TfChild;
  static inline ObjWeaponUpgrade* _objWeaponUp = nullptr;
  static inline bool _objRequested = false;
  bool _leaving = false;
};
