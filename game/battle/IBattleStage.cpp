/*
 * Answers the game modes' questions from the character registry and the scene's stage objects, so
 * the modes need not know either. The default implementation holds no state: each query reads the
 * registries' current values, and a result can change as the battle goes on. Current() picks the
 * installed stage or falls back to this one.
 */
#include "game/battle/IBattleStage.h"

#include "game/battle/BattleEvents.h"
#include "game/battle/MissionModel.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/ZombieBase.h"
#include "game/stage/GameSceneMsg.h"
#include "game/stage/StageItemObjBase.h"

namespace {

// The battle as the character registry and the stage objects hold it.
class RegistryBattleStage : public IBattleStage {
 public:
  // Without a stage definition done still runs, at once, because InitModeData's load chain waits
  // on it and would otherwise never reach the caller.
  void LoadCharacters(GamePrefabObject* parent, std::function<void()> done) override {
    if (!MissionModel::CurStageSo()) {  // nothing to place without a stage definition
      if (done) done();
      return;
    }
    CharacterMsg::Load(parent, std::move(done));
  }
  void LoadStageObjects(std::function<void()> done) override {
    if (!MissionModel::CurStageSo()) {
      if (done) done();
      return;
    }
    GameSceneMsg::Load(std::move(done));
  }
  int32_t KillZombieCount() const override { return CharacterMsg::KilledZombies; }
  int32_t HeadKillZombieCount() const override { return CharacterMsg::RivalHeadshot; }
  // A reference to the registry's own record, not a copy: the settlement sends this very object on
  // the bus.
  EdBattleDeathData& DeathData() override { return CharacterMsg::BattleDeathData; }
  IAttack* CurRefugee() const override { return CharacterMsg::CurRefugee(); }
  IAttack* CurDeathRefugee() const override { return CharacterMsg::CurDeathRefugee; }
  IAttack* RefugeeAttacker() const override { return CharacterMsg::Attacker; }
  // The payload is the character object itself, so a cast recovers it. Any other payload, or a
  // character that is not of a zombie type, gives null.
  IAttack* AsZombie(IEventData& payload) const override {
    auto* npc = dynamic_cast<CharacterNpc*>(&payload);
    return npc && IsZombieType(npc->CharacterType) ? npc : nullptr;
  }
  bool IsZombie(IAttack* who) const override {
    auto* npc = dynamic_cast<CharacterNpc*>(who);
    return npc && IsZombieType(npc->CharacterType);
  }
  // Accepts null and returns null, so callers can pass on a character that may not exist.
  engine::Node* LookTf(IAttack* who, bool head) const override {
    return who ? who->GetLookTf(head ? EHitBodyPartType::Head : EHitBodyPartType::Body) : nullptr;
  }
  // Does nothing for null or for a character that is not a ZombieBase.
  void WinGrowl(IAttack* zombie) override {
    if (auto* z = dynamic_cast<ZombieBase*>(zombie)) z->SetFsmTrigger(EZombieAniState::WinGrowl);
  }
  std::vector<Zombie> Zombies() const override {
    std::vector<Zombie> out;
    // Entries without a character are skipped, so Who is not null in the result.
    for (auto& [uid, npc] : CharacterMsg::Zombies)
      if (npc) out.push_back({npc, npc->CharacterID()});
    return out;
  }
  std::vector<StageItem> StageItems() const override {
    std::vector<StageItem> out;
    // Items that have no data row are left out along with null entries.
    for (auto* item : GameSceneMsg::StageItems)
      if (item && item->DtItemData) out.push_back({item->ID(), &item->node()});
    return out;
  }
};

RegistryBattleStage g_registry;
IBattleStage* g_current = nullptr;

}  // namespace

// Set(nullptr) clears g_current, which brings the registry-backed stage back. An installed stage
// is not owned and must outlive its use here.
IBattleStage& IBattleStage::Current() { return g_current ? *g_current : static_cast<IBattleStage&>(g_registry); }
void IBattleStage::Set(IBattleStage* stage) { g_current = stage; }
