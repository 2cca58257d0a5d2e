#include "game/characters/CharacterMsg.h"

#include <algorithm>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimatorGraph.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/battle/MissionModel.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/ZombieSpawn.h"
#include "game/core/EventSystemEx.h"
#include "game/core/MainTaskProcessor.h"
#include "game/data/CreaturesModel.h"
#include "game/data/DtZombie.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "engine/nav/NavWorld.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
void PrepareSpawnRecords(int count);  // below, with the spawns
constexpr const char* kZombieKey = "pkObj_Zombies";
constexpr const char* kRefugeeKey = "pkObj_Refugees";
constexpr int32_t kReadyExtraZombies = 3;

template <typename Map> CharacterNpc* Nearest(const Map& map, const engine::Vec3& pos, float radius) {
  CharacterNpc* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const auto& [uid, c] : map) {
    const float d = glm::length(c->node().position() - pos);
    if (d <= radius && d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

std::shared_ptr<StageObjCreateData> CreateOf(std::shared_ptr<const EditorStageObjData> record) {
  return std::make_shared<StageObjCreateData>(std::move(record));
}
}  // namespace

void CharacterMsg::PrefabAwake() {
  _instance = this;
  // The battle's character sounds and effects wait ready in their pools (made under the start-up
  // cover), so a kill's sound comes on time instead of behind whatever else is loading then.
  // A sound every refugee may make at once (hit by one blast) gets one for each; the battle's
  // own sounds (the alarm siren, the stage's ambience) are here too, so nothing is read and
  // built in the middle of a battle.
  struct Ready {
    const char* key;
    int count;
  };
  for (const Ready r : {Ready{"pksKill1", 1},
                        {"pksKill2", 1},
                        {"pks_Sector_Clear", 1},
                        {"pksZombieHit", 1},
                        {"pksZombieGrowl", 1},
                        {"pksZombieDeath", 1},
                        {"pks_Oh_No", 4},
                        {"pksBlood", 1},
                        {"pksWarningSiren", 1},
                        {"pksSceneSound1", 1}})
    PoolManagerBase::PretreatmentPrefab(EPretreatmentType::Normal, r.key, EPrefabType::Sound,
                                        PoolManagerBase::ParkingNode(EPrefabType::Sound), r.count);
  PoolFxMsg::Pretreatment("pkFX_Explosion_Body_Bloody_Head");
  PoolItemMsg::PretreatmentItem("pkBirthTag", 1);
}

void CharacterMsg::PrefabEvent() {
  AddEvent<EGameEvent::CharacterBirth>(EventSystemEx::PayloadHandler::Static<&CharacterMsg::ErCharacterBirth>());
  AddEvent<EGameEvent::CharacterDeath>(EventSystemEx::PayloadHandler::Static<&CharacterMsg::ErCharacterDeath>());
  AddEvent<EGameEvent::GameFsmBattleEnter>(EventSystemEx::EventHandler::Static<&CharacterMsg::EsBattleEnter>());
  AddEvent<EGameEvent::GameFsmBattling>(EventSystemEx::EventHandler::Static<&CharacterMsg::EsBattling>());
  AddEvent<EGameEvent::GameFsmBattleClear>(EventSystemEx::EventHandler::Static<&CharacterMsg::EsBattleClear>());
}

void CharacterMsg::PrefabUpdate() { UpdateSpawner(engine::Time::deltaTime()); }

int32_t CharacterMsg::GetMissionZombieCount(int32_t level, EGameModeType mode) {
  int32_t n = level / 15;
  switch (mode) {
    case EGameModeType::ZombieClear: return n > 8 ? 8 : n;
    case EGameModeType::ZombieSiege:
    case EGameModeType::RefugeeSiege:
    case EGameModeType::RefugeeProtect: return n > 7 ? 7 : n;
    default: throw std::out_of_range("CharacterMsg: game mode outside 1..4");
  }
}

engine::Vec3 CharacterMsg::PlayerPos() {
  if (Player) return Player->node().position();
  return MissionModel::CurStageSo() ? MissionModel::PlayerBirthPos() : engine::Vec3(0.f);
}

engine::Vec3 CharacterMsg::GetAttackPos() {
  if (AttackPosHook) return AttackPosHook();
  const engine::Vec3 p = PlayerPos();
  const float yaw = glm::radians(engine::Random::range(-62.f, 62.f));
  return engine::Vec3(p.x + 4.f * std::sin(yaw), p.y, p.z + 4.f * std::cos(yaw));
}

void CharacterMsg::Load(GamePrefabObject* logicParent, std::function<void()> loadFinish) {
  const auto& stage = MissionModel::CurStageSo();
  if (!stage) throw std::runtime_error("CharacterMsg::Load: no stage is being played");
  Load(*stage, MissionModel::CurMissionId(), stage->eGameModeType, logicParent, std::move(loadFinish));
}

void CharacterMsg::Load(const StageSo& stage, int32_t level, EGameModeType mode, GamePrefabObject* logicParent,
                        std::function<void()> loadFinish) {
  CurPrefabObject = logicParent;
  LoadFinish = std::move(loadFinish);
  zombieCountMission = GetMissionZombieCount(level, mode);
  // Extra zombies need a spawn point: a stage without one is won by killing the placed zombies.
  if (stage.ZombieSpawnInfos.empty()) zombieCountMission = 0;
  ZombieMaxCount = static_cast<int32_t>(stage.Zombies.size()) + zombieCountMission;
  KilledZombies = 0;
  RivalHeadshot = 0;
  StageObjs.clear();
  Zombies.clear();
  ZombieBirthPos.clear();
  Refugees.clear();
  BattleDeathData.Zombies.clear();
  BattleDeathData.Refuges.clear();
  zombieSpawns.clear();
  AllStagePrefabObjects.clear();
  _loadedCount = 0;
  CurDeathRefugee = nullptr;
  Attacker = nullptr;

  for (size_t i = 0; i < stage.Zombies.size(); ++i) {
    auto entry = std::make_shared<EditorStageObjData>(stage.Zombies[i]);
    int32_t id = i == 0 && DtZombie::IsRead() ? DtZombie::GetNewZombieId(stage.id) : -1;
    if (id == -1) id = ZombieIdDraw ? ZombieIdDraw() : CreaturesModel::GetZombieId();
    entry->id = id;
    StageObjs.push_back({kZombieKey, entry, ELoadObjType::Zombie});
    ZombieBirthPos.push_back(entry->birthPos);
  }
  for (const auto& r : stage.Refugees) StageObjs.push_back({kRefugeeKey, std::make_shared<EditorStageObjData>(r), ELoadObjType::Refugee});
  if (zombieCountMission > 0)
    for (const auto& s : stage.ZombieSpawnInfos)
      StageObjs.push_back({"pkSceneItem" + std::to_string(s.id), std::make_shared<SpawnInfo>(s), ELoadObjType::StageItem});
  EventSystemEx::Send<EGameEvent::SyncZombieNum>();
  if (StageObjs.empty()) {
    if (LoadFinish) LoadFinish();
    return;
  }
  LoadStageObj();
}

void CharacterMsg::LoadStageObj() {
  for (const auto& obj : StageObjs)
    PoolItemMsg::GetObj(obj.PrefabName, GameFsm::SceneTf(), CurPrefabObject, CreateOf(obj.Data), &CharacterMsg::LoadedStageObj);
  // The first extra zombies are made now, under the loading cover, rather than in the middle
  // of the battle (later ones mostly reuse the fallen), and so is a head panel for every
  // character, placed or extra.
  const int32_t extras = std::min(zombieCountMission, kReadyExtraZombies);
  if (extras > 0) PoolItemMsg::PretreatmentItem(kZombieKey, extras);
  PoolManagerBase::PretreatmentPrefab(EPretreatmentType::Normal, "pkUiCharacterHeadPanel", EPrefabType::Ui,
                                      PoolManagerBase::ParkingNode(EPrefabType::Ui), static_cast<int>(StageObjs.size()) + extras);
}

void CharacterMsg::PrepareAhead() {
  for (const char* key : {kZombieKey, kRefugeeKey}) {
    const auto tpl = engine::Template::load(std::string(PoolManagerBase::GetPrefabPath(key, EPrefabType::Item)));
    const nlohmann::json* animator = tpl ? tpl->componentParams("CharacterAnimator") : nullptr;
    if (!animator || !animator->contains("graph") || !(*animator)["graph"].is_string()) continue;
    // The path the animator's factory loads, so the figures get the same graph.
    const std::string graph = engine::Template::contentDir() + "/" + (*animator)["graph"].get<std::string>();
    CharacterFigure::PreloadClips(engine::AnimatorGraph::load(graph).get());
  }
}

void CharacterMsg::PrepareCharacters() {
  int32_t characters = zombieCountMission;
  for (const auto& obj : StageObjs) characters += obj.LoadObjType != ELoadObjType::StageItem;
  PoolManagerBase::PrepareNow(kZombieKey, EPrefabType::Item, zombieCountMission);
  // A zombie that goes for the player sets off when its birth tag is ready, with a random draw
  // of its pace. The tags are made here but held: a first battle's zombies still set off one a
  // frame as the loader hands them their tags, as they would if the tags were made then, so
  // the battle plays the same. Two for every zombie: a rifle battle's zombies are sent for
  // the player as they wake and again as the battle starts, and a zombie whose tag is still
  // on its way asks for another.
  int32_t zombies = zombieCountMission;
  for (const auto& obj : StageObjs) zombies += obj.LoadObjType == ELoadObjType::Zombie;
  PoolManagerBase::PrepareHeld("pkBirthTag", EPrefabType::Item, 2 * zombies);
  PrepareSpawnRecords(characters);
  // The spawned zombies and the stage's objects belong to the battle's character logic.
  if (_instance && _instance->CurGamePrefab) _instance->CurGamePrefab->ReserveChildren(static_cast<size_t>(characters) + StageObjs.size());
  // Every character listens for the battle's start, end and clearing while it lives.
  for (const EGameEvent id : {EGameEvent::GameFsmBattling, EGameEvent::GameFsmBattleEnd, EGameEvent::GameFsmBattleClear})
    EventSystemEx::Reserve(id, EventSystemEx::HandlerCount(id, false) + static_cast<size_t>(characters) + 8);
  if (auto* nav = engine::NavWorld::current()) nav->reserveAgents(nav->agentCount() + static_cast<size_t>(characters) + 8);
  // Every stage object and spawned character is listed until the battle is cleared.
  AllStagePrefabObjects.reserve(static_cast<size_t>(characters) + StageObjs.size() + 8);
  // The live characters by uid, and the battle's tally of deaths by data row.
  Zombies.reserve(static_cast<size_t>(characters));
  Refugees.reserve(static_cast<size_t>(characters));
  BattleDeathData.Zombies.reserve(DtZombie::Data().size());
  BattleDeathData.Refuges.reserve(DtZombie::Data().size());
  PoolManagerBase::PrepareNow("pkUiCharacterHeadPanel", EPrefabType::Ui, characters);
  // Every hit on a character shows its damage for a moment: a crowd striking the refugees
  // shows about one number per character at once, on top of the player's own hits.
  PoolManagerBase::PrepareNow("pkUiDamage", EPrefabType::Ui, 16 + characters);
}

void CharacterMsg::LoadedStageObj(PrefabObject* obj) {
  AllStagePrefabObjects.push_back(obj);
  if (auto* spawn = dynamic_cast<ZombieSpawn*>(obj)) zombieSpawns.push_back(&spawn->node());
  if (++_loadedCount == StageObjs.size() && LoadFinish) LoadFinish();
}

namespace {
// The records a spawned character is made from (its row, where and how it stands). A character
// holds its record while it lives; a record nothing holds any more is written over by the next
// spawn, so a battle's spawns reuse the ones made under the loading cover.
struct SpawnRecord {
  std::shared_ptr<EditorStageObjData> record;
  std::shared_ptr<StageObjCreateData> data;  // holds `record` too
  bool Free() const { return data.use_count() == 1 && record.use_count() == 2; }
};
std::vector<SpawnRecord>& SpawnRecords() {
  static std::vector<SpawnRecord> records;
  return records;
}
SpawnRecord& NewSpawnRecord() {
  SpawnRecord r;
  r.record = std::make_shared<EditorStageObjData>();
  r.data = std::make_shared<StageObjCreateData>(r.record);
  SpawnRecords().push_back(std::move(r));
  return SpawnRecords().back();
}
void PrepareSpawnRecords(int count) {
  int free = 0;
  for (const SpawnRecord& r : SpawnRecords()) free += r.Free();
  SpawnRecords().reserve(SpawnRecords().size() + static_cast<size_t>(std::max(0, count - free)));
  for (; free < count; ++free) NewSpawnRecord();
}

void SpawnCharacter(const char* key, int32_t id, const engine::Vec3& pos, const engine::Quat& rot, std::function<void(CharacterNpc*)> ready,
                    GamePrefabObject* logicParent) {
  SpawnRecord* slot = nullptr;
  for (SpawnRecord& r : SpawnRecords())
    if (r.Free()) {
      slot = &r;
      break;
    }
  if (!slot) slot = &NewSpawnRecord();
  EditorStageObjData& rec = *slot->record;
  rec.id = id;
  rec.birthPos = pos;
  rec.birthRotation = rot;
  PoolItemMsg::GetObj(key, GameFsm::SceneTf(), logicParent, slot->data,
                      [ready = std::move(ready)](PrefabObject* obj) {
                        CharacterMsg::AllStagePrefabObjects.push_back(obj);
                        if (ready) ready(dynamic_cast<CharacterNpc*>(obj));
                      });
}
}  // namespace

void CharacterMsg::SpawnZombie(int32_t id, const engine::Vec3& pos, const engine::Quat& rot, std::function<void(CharacterNpc*)> ready) {
  SpawnCharacter(kZombieKey, id, pos, rot, std::move(ready), _instance ? _instance->CurGamePrefab : nullptr);
}

void CharacterMsg::SpawnRefugee(int32_t id, const engine::Vec3& pos, const engine::Quat& rot, std::function<void(CharacterNpc*)> ready) {
  SpawnCharacter(kRefugeeKey, id, pos, rot, std::move(ready), _instance ? _instance->CurGamePrefab : nullptr);
}

void CharacterMsg::ErCharacterBirth(CharacterNpc& character) {
  CharacterNpc* c = &character;
  CheckCharacterType(c->CharacterType);
  if (IsZombieType(c->CharacterType)) {
    Zombies[c->Uid] = c;
  } else if (c->CharacterType == ECharacterType::Refugee) {
    Refugees[c->Uid] = c;
    if (GameFsm::CurEGameState() == EGameFsmState::Battling) EventSystemEx::Send<EGameEvent::SyncRefugeeNum>(EventInt(RefugeeNum()));
  }
}

void CharacterMsg::ErCharacterDeath(CharacterNpc& character) {
  CharacterNpc* c = &character;
  if (c->CharacterCamp == ECharacterCamp::Amicable) {
    BattleDeathData.Refuges[c->CharacterID()] += 1;
    CurDeathRefugee = c;
    Attacker = c->Attacker;
    if (OnRefugeeDeath) OnRefugeeDeath(c);
    Refugees.erase(c->Uid);
    EventSystemEx::Send<EGameEvent::SyncRefugeeNum>(EventInt(RefugeeNum()));
    return;
  }
  if (c->IsHeadDeath) ++RivalHeadshot;
  if (Zombies.erase(c->Uid)) {
    ZombieDeath(c);
    EventSystemEx::Send<EGameEvent::SyncZombieNum>();
  }
}

void CharacterMsg::ZombieDeath(CharacterNpc* zombie) {
  ++KilledZombies;
  BattleDeathData.Zombies[zombie->CharacterID()] += 1;
  const bool head = zombie->IsHeadDeath;
  MainTaskProcessor::AppendOneAction([head] { PoolAudioMsg::PlaySound2d(head ? "pksKill2" : "pksKill1"); }, 0.5f);
  if (KilledZombies >= ZombieMaxCount) {
    MainTaskProcessor::AppendOneAction([] { PoolAudioMsg::PlaySound2d("pks_Sector_Clear"); }, 1.2f);
    if (OnAllZombiesDead) OnAllZombiesDead(zombie);
  }
}

void CharacterMsg::EsBattleEnter() {
  CharacterNpc* z = GetNearestZombie(PlayerPos());
  if (!z) return;
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(
      EdLookAtInfo(z->tfHeadLock ? z->tfHeadLock : z->GetLookTf(EHitBodyPartType::Head), 3.f));
}

void CharacterMsg::EsBattling() { EnableSpawn = zombieCountMission > 0 && !zombieSpawns.empty(); }

void CharacterMsg::UpdateSpawner(float dt) {
  if (!EnableSpawn) return;
  _birthTime -= dt;
  if (_birthTime > 0.f) return;
  engine::Node* spawn = zombieSpawns[static_cast<size_t>(engine::Random::rangeInt(0, static_cast<int>(zombieSpawns.size())))];
  SpawnZombie(-1, spawn->position(), spawn->rotation());
  if (--zombieCountMission <= 0)
    EnableSpawn = false;
  else
    _birthTime = BirthInterval;
}

void CharacterMsg::EsBattleClear() {
  EnableSpawn = false;
  // Returned from a copy (returning may add or remove entries); both lists keep their room.
  static std::vector<PrefabObject*> objs;
  objs.assign(AllStagePrefabObjects.begin(), AllStagePrefabObjects.end());
  AllStagePrefabObjects.clear();
  for (PrefabObject* o : objs) o->PrefabDestroy();
  objs.clear();
}

CharacterNpc* CharacterMsg::GetNearestZombie(const engine::Vec3& pos) { return Nearest(Zombies, pos, std::numeric_limits<float>::max()); }
CharacterNpc* CharacterMsg::GetNearestRefugee(const engine::Vec3& pos) { return Nearest(Refugees, pos, std::numeric_limits<float>::max()); }
CharacterNpc* CharacterMsg::GetNearestZombie(const engine::Vec3& pos, float radius) { return Nearest(Zombies, pos, radius); }
CharacterNpc* CharacterMsg::GetNearestRefugee(const engine::Vec3& pos, float radius) { return Nearest(Refugees, pos, radius); }

bool CharacterMsg::CheckRadiusEmpty(const engine::Vec3& pos, float radius) { return Nearest(Zombies, pos, radius) != nullptr; }

CharacterNpc* CharacterMsg::GetRandomZombie() {
  if (Zombies.empty()) return nullptr;
  const int n = engine::Random::rangeInt(0, static_cast<int>(Zombies.size()));
  return (Zombies.begin() + n)->second;
}

engine::Vec3 CharacterMsg::GetRandomZombiePos() {
  if (ZombieBirthPos.empty()) return engine::Vec3(0.f);
  return ZombieBirthPos[static_cast<size_t>(engine::Random::rangeInt(0, static_cast<int>(ZombieBirthPos.size())))];
}

void CharacterMsg::ResetForTests() {
  Zombies.clear();
  Refugees.clear();
  ZombieMaxCount = KilledZombies = RivalHeadshot = 0;
  ZombieBirthPos.clear();
  StageObjs.clear();
  AllStagePrefabObjects.clear();
  BattleDeathData.Zombies.clear();
  BattleDeathData.Refuges.clear();
  LoadFinish = nullptr;
  CurPrefabObject = nullptr;
  zombieCountMission = 0;
  zombieSpawns.clear();
  EnableSpawn = false;
  CurDeathRefugee = nullptr;
  Attacker = nullptr;
  _birthTime = 0.f;
  _loadedCount = 0;
  _instance = nullptr;
  CharacterNpc::_characterUId = 0;
}
