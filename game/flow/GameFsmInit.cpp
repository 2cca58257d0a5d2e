#include "game/flow/GameFsmInit.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/Node.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/core/CoreEvents.h"
#include "game/core/EventData.h"
#include "game/core/EventSystemEx.h"
#include "game/data/LdCenter.h"
#include "game/data/ModelCenter.h"
#include "game/flow/BattlePreparation.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/AtlasManager.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolLogicMsg.h"
#include "game/stage/GameSceneMsg.h"
#include "game/ui/UiManager.h"

namespace {
// A required table or asset that cannot be read stops the game: it cannot be played half-loaded.
bool Stop(const ContentStatus& status) {
  if (!status) return false;
  engine::Log::error("Content", status->Message());
  if (auto* eng = engine::Engine::instance()) eng->requestQuit(3);
  return true;
}
}  // namespace

void GameFsmInit::OnEnter() {
  if (Stop(LdCenter::Init())) return;
  if (Stop(ModelCenter::Init())) return;
  if (const int32_t mission = _startMission; mission > 0) EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(mission));
  EventSystemEx::Send<EGameEvent::GameFsmAddMsg>();
  _actions.clear();
  _actions.push_back(&GameFsmInit::AddLogic);
  _actions.push_back(&GameFsmInit::Pretreatment);
  _actions.push_back(&GameFsmInit::LoadRefugeScene);
  GameSceneMsg::Init();
  _isNextLoad = true;
}

void GameFsmInit::OnUpdate() {
  if (NotState() || !_isNextLoad) return;
  if (_actions.empty()) {
    // Everything is made and the start-up cover still hides the screen: the held gun's battle
    // objects are made, and the labels of the screens made so far (the battle's among them)
    // get their glyphs, now rather than at the first stage load.
    BattlePreparation::PrepareAhead();
    UiManager::WarmGlyphs();
    GameFsm::EnterRefuge();
    _isNextLoad = false;  // asked once; the machine leaves at its next update
    return;
  }
  _isNextLoad = false;
  auto step = std::move(_actions.front());
  _actions.pop_front();
  step();
}

void GameFsmInit::AddLogic() {
  // Templates load one per frame in request order, so the last one's readiness opens the gate.
  PoolLogicMsg::InstanceLogic("pkAdsMediationMsg", [](PrefabObject* obj) {
    if (auto* ads = obj ? obj->node().getComponent<AdsMediationMsg>() : nullptr) ads->Init();
  });
  PoolLogicMsg::InstanceLogic("pkAdsLogic");
  PoolLogicMsg::InstanceLogic("pkLgcCharacterMsg");
  PoolLogicMsg::InstanceLogic("pkSceneSoundMsg");
  PoolLogicMsg::InstanceLogic("pkInputMsg");
  PoolLogicMsg::InstanceLogic("pkGameTalkMsg");
  PoolLogicMsg::InstanceLogic("pkUiShootHeadMsg", [](PrefabObject*) { _isNextLoad = true; });
}

void GameFsmInit::Pretreatment() {
  AtlasManager::Preload();
  UiManager::Pretreatment("pkUiCharacterHeadPanel", 8);
  UiManager::Pretreatment("pkUiBullet", 8);
  UiManager::Pretreatment("pkUiDamage", 5);
  UiManager::Pretreatment("pkUiBattleMain", 1);
  UiManager::Pretreatment("pkUiSightSniper", 1);
  UiManager::Pretreatment("pkUiSightAssaultRifle", 1);
  UiManager::Pretreatment("pkUiWeaponItem", 4);
  UiManager::Pretreatment("pkUiCommonCurrency", 1);  // the lobby opens it at once
  PoolFxMsg::Pretreatment("pkFx_Gunshot_Sniper_Line");
  PoolFxMsg::Pretreatment("pkFxImpactBlood");
  PoolFxMsg::Pretreatment("pkFxImpactConcrete");
  PoolFxMsg::Pretreatment("pkFxImpactDirt");
  PoolFxMsg::Pretreatment("pkFxImpactMetal");
  // Screens load first and the rest in request order: this last one finishing means all are in.
  PoolItemMsg::PretreatmentItem("pkObj_ExplosiveBarrelFragment", 3, [] { _isNextLoad = true; });
}

void GameFsmInit::LoadRefugeScene() {
  PoolItemMsg::GetObj("pkRefugeScene", nullptr, nullptr, nullptr, [](PrefabObject*) { _isNextLoad = true; });
}
