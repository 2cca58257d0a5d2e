/*
 * Turns hub events into room changes, gate movement and models in the scene. PrefabAwake registers
 * the handlers, and EnterBuild is the main path: it picks the room's places, sends the player's
 * move with a callback that opens the screen, then sends the look target. ExitRefuge ends the
 * visit by opening the gate and queuing the scene load. The target place, weapon id and both
 * models are static, so they are shared between instances; they are cleared when the current hub
 * is destroyed or by ResetForTests.
 */
#include "game/refuge/RefugesMsg.h"

#include <stdexcept>
#include <string>

#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/MissionModel.h"
#include "game/camera/AimCamera.h"
#include "game/camera/GameMainCamera.h"
#include "game/core/CoreEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/core/MainTaskProcessor.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/RefugeSceneBuilder.h"
#include "game/refuge/UiGunsPanel.h"
#include "game/refuge/UiRefugeCreatures.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/ui/UiManager.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

RefugesMsg::PosInfo RefugesMsg::_targetPosInfo;

void RefugesMsg::PrefabAwake() {
  _instance = this;
  EventSystemEx::Register<EGameEvent::GameFsmRefuges>(H::Of<&RefugesMsg::EsGameFsmRefuges>(this));
  EventSystemEx::Register<EGameEvent::ChangeRefugeRoom>(PH::Of<&RefugesMsg::EsChangeRefugeRoom>(this));
  EventSystemEx::Register<EGameEvent::RefugeOpenGate>(H::Of<&RefugesMsg::EsRefugeOpenGate>(this));
  EventSystemEx::Register<EGameEvent::RefugeCloseGate>(H::Of<&RefugesMsg::EsRefugeCloseGate>(this));
  EventSystemEx::Register<EGameEvent::SyncShowWeaponModel>(PH::Of<&RefugesMsg::EsSyncShowWeaponModel>(this));
  EventSystemEx::Register<EGameEvent::JumpMission>(PH::Of<&RefugesMsg::EsJumpMission>(this));
  // Lets onDestroy skip the unregistering when this method never ran.
  _registered = true;
}

void RefugesMsg::onDestroy() {
  if (_registered) {
    EventSystemEx::UnRegister<EGameEvent::GameFsmRefuges>(H::Of<&RefugesMsg::EsGameFsmRefuges>(this));
    EventSystemEx::UnRegister<EGameEvent::ChangeRefugeRoom>(PH::Of<&RefugesMsg::EsChangeRefugeRoom>(this));
    EventSystemEx::UnRegister<EGameEvent::RefugeOpenGate>(H::Of<&RefugesMsg::EsRefugeOpenGate>(this));
    EventSystemEx::UnRegister<EGameEvent::RefugeCloseGate>(H::Of<&RefugesMsg::EsRefugeCloseGate>(this));
    EventSystemEx::UnRegister<EGameEvent::SyncShowWeaponModel>(PH::Of<&RefugesMsg::EsSyncShowWeaponModel>(this));
    EventSystemEx::UnRegister<EGameEvent::JumpMission>(PH::Of<&RefugesMsg::EsJumpMission>(this));
  }
  _gateTween.kill();
  _buildTween.kill();
  // A hub that is no longer the current one must not clear the statics its successor is using.
  if (_instance == this) {
    // The hub goes only with its world, and the pooled models with it.
    _instance = nullptr;
    _zombieMode = nullptr;
    _weaponModel = nullptr;
    _curWeaponId = -1;
    _targetPosInfo = PosInfo{};
  }
  PrefabObject::onDestroy();
}

void RefugesMsg::PrefabEnable() {
  // CreateWeaponMode ignores an id equal to the current one; going back to -1 makes the next gun
  // request fetch a model again, even for the same gun.
  _curWeaponId = -1;
  SetGateState(false);
  ShowMission(MissionModel::CurMissionId());
  _targetPosInfo = buildInfo[ERefugeBuild::Lobby];
}

void RefugesMsg::ShowMission(int stageLevel) {
  // The board clamps to 0..999, so stage 1200 would read 999.
  if (_textMission) RefugeSceneBuilder::SetBoardNumber(*_textMission, stageLevel);
}

void RefugesMsg::ApplyHubLook() {
  auto& rs = engine::RenderSettings::get();
  rs.ambient = ambient;
  rs.fog = true;
  rs.fogColor = fogColor;
  rs.fogStart = fogStart;
  rs.fogEnd = fogEnd;
  GameMainCamera::SetBackgroundColor(skyColor);
  // EsRefugeCloseGate switches the lamp off, so a return to the hub has to light it again.
  if (hubLight) hubLight->setEnabled(true);
}

void RefugesMsg::EsGameFsmRefuges() {
  ApplyHubLook();
  EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Refuges));
}

void RefugesMsg::EsChangeRefugeRoom(const EdRefugeBuild& data) { EnterBuild(data.BuildType); }

void RefugesMsg::EnterBuild(ERefugeBuild room) {
  ShowMission(MissionModel::CurMissionId());
  PoolAudioMsg::PlaySound2d("pksRefugeDown");
  _targetPosInfo = buildInfo[room];
  std::function<void()> showScreen;
  float time = moveTime;
  switch (room) {
    case ERefugeBuild::Lobby: showScreen = [] { UiRefugeLobby::ShowUi(); }; break;
    case ERefugeBuild::Weapon: showScreen = [] { UiGunsPanel::ShowUi(); }; break;
    case ERefugeBuild::Creatures:
      // Requested before the move is sent. Later visits keep the same specimen, because it stays
      // out until RemoveZombieMode.
      CreateZombieMode();
      showScreen = [] { UiRefugeCreatures::ShowUi(); };
      break;
    case ERefugeBuild::Refuges:
      showScreen = [] { UiRefugeLobby::ShowUi(); };
      // This move takes a fixed 0.6 s and ignores the authored moveTime; the screen is the same as
      // the lobby's.
      time = 0.6f;
      break;
    default: throw std::out_of_range("RefugesMsg.EnterBuild: " + std::to_string(static_cast<int>(room)) + " is not a room");
  }
  // A room without a place node sends the player to the origin. The lookup buildInfo[room] above
  // adds an empty entry for a room the template left out, so that case ends here too.
  const engine::Vec3 target = _targetPosInfo.pos ? _targetPosInfo.pos->localPosition() : engine::Vec3(0.f);
  EventSystemEx::Send<EGameEvent::PlayerMovePos>(EdPlayerMove(target, time, showScreen));

  // The entered room's object comes in at once; the others slide away.
  _buildTween.kill();
  for (auto& [kind, info] : buildInfo) {
    if (!info.build) continue;
    if (kind == room)
      info.build->setLocalPosition(engine::Vec3(0.f));
    else
      _buildTween = engine::Tweens::moveLocalZ(*info.build, 10.f, 0.1f).setDelay(0.5f);
  }
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(_targetPosInfo.lookTf, room == ERefugeBuild::Refuges ? 50.f : 5.f));
}

void RefugesMsg::SetGateState(bool open) {
  if (!_tfGate) return;
  // A swing still running would keep turning the gate after it was set shut, so it is stopped
  // first. Closing is immediate and silent; only opening is animated.
  _gateTween.kill();
  if (open) {
    PoolAudioMsg::PlaySound3d("pksRefugeGateOpen", _tfGate);
    _gateTween = engine::Tweens::rotateLocal(*_tfGate, V3OpenGate, 2.f);
  } else {
    _tfGate->setLocalEulerAngles(engine::Vec3(0.f));
  }
}

void RefugesMsg::ExitRefuge() {
  SetGateState(true);
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(_tfSkull, 5.f));
  AimCamera::SetMainCameraField(2.f, 26.f);
  // The wait equals the 2 s swing in SetGateState; change the two together, or the load starts
  // before the gate is fully open.
  MainTaskProcessor::AppendOneAction([] { GameFsm::LoadScene(); }, 2.f);
  RemoveZombieMode();
}

void RefugesMsg::EsRefugeCloseGate() {
  SetGateState(false);
  // The hub's lamp goes out with the hub: the stage has lights of its own.
  if (hubLight) hubLight->setEnabled(false);
}

void RefugesMsg::EsSyncShowWeaponModel(const EventInt& data) { CreateWeaponMode(data.Value); }

void RefugesMsg::EsJumpMission(const EventInt& data) { ShowMission(data.Value); }

void RefugesMsg::CreateWeaponMode(int id) {
  // Asking for the gun already on show keeps its model. For another one, the old model is given
  // back before the new one is requested: id 3 asks for pkWeaponUpgrade3 under _tfWeaponMode.
  if (id == _curWeaponId) return;
  if (_weaponModel && _weaponModel->PrefabBase) _weaponModel->PrefabBase->PrefabDestroy();
  _weaponModel = nullptr;
  _curWeaponId = id;
  const std::string key = "pkWeaponUpgrade" + std::to_string(id);
  _weaponModel = PoolItemMsg::GetObj(key, _tfWeaponMode);
}

void RefugesMsg::CreateZombieMode() {
  if (_zombieMode) return;
  _zombieMode = PoolItemMsg::GetObj("pkObj_ZombiesDNA", tfZombie);
}

void RefugesMsg::RemoveZombieMode() {
  if (!_zombieMode) return;
  if (_zombieMode->PrefabBase) _zombieMode->PrefabBase->PrefabDestroy();
  _zombieMode = nullptr;
}

// Only forgets the pointers; the models are not returned to their pools here.
void RefugesMsg::ResetForTests() {
  _instance = nullptr;
  _targetPosInfo = PosInfo{};
  _curWeaponId = -1;
  _weaponModel = nullptr;
  _zombieMode = nullptr;
}
