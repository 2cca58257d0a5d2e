// UiSightSniper: the sniper scope layer ("pkUiSightSniper"; the rocket launcher uses it too):
// the weapon's scope picture, faded in while the scope view is on, the bullet markers and
// the aim-cancel button, which slides in while aiming can be cancelled.
#pragma once
#include <vector>

#include "engine/app/StaticReset.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiSightBase.h"
#include "game/weapons/WeaponsEvents.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class UiBullet;

class UiSightSniper : public UiSightBase {
 public:
  const char* typeName() const override { return "UiSightSniper"; }
  engine::Node* tfAim = nullptr;      // where the scope picture goes
  engine::Node* btCancel = nullptr;   // the cancel button
  engine::Node* tfBullets = nullptr;  // the marker row

  static const std::vector<UiBullet*>& UiBullets() { return _uiBullets; }
  static bool CancelAimState() { return _cancelAimState; }
  static PrefabUi* CurUiAim() { return _curUiAim; }
  // The cancel button's press: raises BtCancelAim only while cancelling is allowed.
  static void PressCancel();
  static void ResetForTests();
  HG_STATIC_RESET(UiSightSniper, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabEvent() override;
  void PrefabDisable() override;
  void EsSyncResetBullets(const EdBulletMax& data) override;
  void EsSyncBullets(const EventInt& data) override;

 private:
  void EsSyncAimEnable(const EventBool& data);
  void EsWeaponTake(const EventInt& data);
  void EsCancelAimState(const EventBool& data);
  void MatchMarkers();
  void RequestMarker();
  static void ColourMarkers();
  static inline std::vector<UiBullet*> _uiBullets;
  static inline bool _cancelAimState = false;
  static inline engine::Tween _twCancel;
  static inline PrefabUi* _curUiAim = nullptr;
  engine::Tween _tween;
  bool _markerPending = false;
};
