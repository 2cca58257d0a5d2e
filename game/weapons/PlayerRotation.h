// PlayerRotation: the player's arm. Besides dragging within bounds it can be told to turn
// smoothly towards a target (which overrides dragging until the next rotation-state event),
// takes the hub's bounds in the refuge, the stage's bounds in battle, the aim sensitivity
// setting, and the assault rifle's recoil kicks.
#pragma once
#include "engine/scene/Node.h"
#include "game/core/EventData.h"
#include "game/data/StageSo.h"
#include "game/weapons/RotationBase.h"
#include "game/weapons/WeaponsEvents.h"

class PlayerRotation : public RotationBase {
 public:
  const char* typeName() const override { return "PlayerRotation"; }

  // The hub's bounds (pitch min/max, yaw min/max), from the configuration.
  static void SetRefugeAngles(const engine::Vec2& vertical, const engine::Vec2& horizontal);
  static engine::Node* LookTf() { return _lookTf; }

  void OnDrag() override;
  void SetRecoilVertical(float v);
  void SetRecoilHorizontal(float h);
  void SetLimits(float left, float right, float up, float down);
  // The stage's player record: the arm's starting angles and the stage's bounds.
  void SetPlayerTfInfo(const StagePlayerTfInfo& info);
  void SetAnglesOffset();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  bool wantsLateUpdate() const override { return true; }
  void onLateUpdate() override;

 private:
  void EsGameFsmRefuges();
  void ChangeAimSensitivity(const EventInt& data);
  void SetLookAtTf(const EdLookAtInfo& e);
  void SyncPlayerRotationState(const EventBool& data);
  void FireRecoil(const EventVector2& e);
  void EsSyncPlayerBirthInfo();
  StagePlayerTfInfo _stagePlayerTfInfo;
  int _swipeToken = 0;
  // The target the arm last arrived at and the rotation it then had: held without touching
  // the node while neither changes.
  bool _settled = false;
  engine::Quat _settledLook{1.f, 0.f, 0.f, 0.f}, _settledRotation{1.f, 0.f, 0.f, 0.f};
  static inline engine::Node* _lookTf = nullptr;
  static inline float _lookAtSpeed = 0.f;
  static inline engine::Vec2 _refugeVertical{-10.f, 10.f};
  static inline engine::Vec2 _refugeHorizontal{-10.f, 10.f};
};
