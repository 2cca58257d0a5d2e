// RefugesMsg: the refuge hub's logic, on the hub's scene object. It moves the player's view
// between the rooms (lobby, weapon room, creatures room, the gate area), opens the room's
// screen when the move ends, shows the selected weapon's model in the weapon room, brings out
// the specimen zombie in the creatures room, and opens the gate when the player sets off for
// the next battle (2 s later the battle starts loading).
#pragma once
#include <map>

#include "engine/app/Math.h"
#include "engine/app/StaticReset.h"
#include "engine/tween/Tween.h"
#include "game/core/EventData.h"
#include "game/pool/PrefabObject.h"
#include "game/refuge/ERefugeBuild.h"
#include "game/refuge/RefugeEvents.h"

namespace engine {
class DirectionalLight;
class Node;
}  // namespace engine
class GamePrefabObject;

class RefugesMsg : public PrefabObject {
 public:
  const char* typeName() const override { return "RefugesMsg"; }

  // One room: where the player stands, what the view turns to, an optional room object.
  struct PosInfo {
    engine::Node* pos = nullptr;
    engine::Node* lookTf = nullptr;
    engine::Node* build = nullptr;
  };

  // --- authored
  engine::Vec3 ambient{0.46f, 0.43f, 0.48f};
  engine::Vec4 skyColor{0.17f, 0.15f, 0.24f, 1.f};
  engine::Vec3 fogColor{0.26f, 0.22f, 0.30f};
  float fogStart = 18.f;
  float fogEnd = 75.f;
  engine::Node* _tfGate = nullptr;
  engine::Node* _tfSkull = nullptr;
  engine::Node* tfZombie = nullptr;
  engine::Node* _textMission = nullptr;  // the stage number board
  float moveTime = 0.8f;
  engine::Node* _tfWeaponMode = nullptr;
  engine::DirectionalLight* hubLight = nullptr;
  std::map<ERefugeBuild, PosInfo> buildInfo;

  static constexpr engine::Vec3 V3OpenGate{0.f, -100.f, 0.f};
  static RefugesMsg* Instance() { return _instance; }
  static const PosInfo& TargetPosInfo() { return _targetPosInfo; }
  static int CurWeaponId() { return _curWeaponId; }
  static GamePrefabObject* ZombieMode() { return _zombieMode; }
  // Forgets the hub, its target place and its models (between test runs).
  static void ResetForTests();
  HG_STATIC_RESET(RefugesMsg, ResetForTests);

  void EnterBuild(ERefugeBuild room);
  void ExitRefuge();
  void SetGateState(bool open);
  void CreateWeaponMode(int id);
  void CreateZombieMode();
  void RemoveZombieMode();
  // The stage number shown over the gate.
  void ShowMission(int stageLevel);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void onDestroy() override;

 private:
  void EsGameFsmRefuges();
  void EsChangeRefugeRoom(const EdRefugeBuild& data);
  void EsRefugeOpenGate() { ExitRefuge(); }
  void EsRefugeCloseGate();
  void EsSyncShowWeaponModel(const EventInt& data);
  void EsJumpMission(const EventInt& data);
  void ApplyHubLook();

  static inline RefugesMsg* _instance = nullptr;
  static PosInfo _targetPosInfo;
  static inline int _curWeaponId = -1;
  static inline GamePrefabObject* _weaponModel = nullptr;
  static inline GamePrefabObject* _zombieMode = nullptr;
  engine::Tween _gateTween;
  engine::Tween _buildTween;
  bool _registered = false;
};
