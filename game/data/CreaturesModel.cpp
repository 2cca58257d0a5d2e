/*
 * Keeps the kill record and the bag of zombie kinds in static members, so queries and draws need
 * no instance; the instance exists to load the record, listen on the event bus and save. Battle
 * deaths arrive through SyncBattleData and raise the counts that the discovery queries compare
 * with Des1. The same record feeds the bag, which GameFsmBattleClear refills and GetZombieId
 * empties one kind at a time.
 */
#include "game/data/CreaturesModel.h"

#include "engine/app/Random.h"
#include "game/battle/BattleEvents.h"
#include "game/core/EventData.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DataEvents.h"
#include "game/data/DtZombie.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/flow/FlowEvents.h"

namespace {
using PH = EventSystemEx::PayloadHandler;
}  // namespace

CreaturesModel::PdCreaturesKilledData CreaturesModel::_pdCreaturesKilledData;
CreaturesModel* CreaturesModel::_instance = nullptr;
std::vector<int32_t> CreaturesModel::_zombieBag;

CreaturesModel::CreaturesModel() {
  _instance = this;
  // With no stored record, value_or supplies an empty one, which also replaces counts left in the
  // static by an earlier instance.
  _pdCreaturesKilledData = LoadPrefsData<PdCreaturesKilledData>().value_or(PdCreaturesKilledData{});
  EventSystemEx::Register<EGameEvent::SyncBattleData>(PH::Of<&CreaturesModel::EsSyncBattleData>(this));
  EventSystemEx::Register<EGameEvent::SetCreatureRedState>(PH::Of<&CreaturesModel::EsSetCreatureRedState>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(EventSystemEx::EventHandler::Of<&CreaturesModel::EsBattleClear>(this));
  // Emptying the bag makes the next GetZombieId refill it from the record just loaded, not from
  // kinds of a previous one.
  _zombieBag.clear();
}

CreaturesModel::~CreaturesModel() {
  EventSystemEx::UnRegister<EGameEvent::SyncBattleData>(PH::Of<&CreaturesModel::EsSyncBattleData>(this));
  EventSystemEx::UnRegister<EGameEvent::SetCreatureRedState>(PH::Of<&CreaturesModel::EsSetCreatureRedState>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(EventSystemEx::EventHandler::Of<&CreaturesModel::EsBattleClear>(this));
  // If a newer model has already taken over _instance, destroying the older one must leave that
  // pointer alone.
  if (_instance == this) _instance = nullptr;
}

void CreaturesModel::ResetZombies() {
  _zombieBag.clear();
  if (_zombieBag.capacity() < 32) _zombieBag.reserve(32);
  for (const auto& [id, data] : _pdCreaturesKilledData.Zombies) _zombieBag.push_back(id);
  // The table is used only while no kill is recorded, and the id check keeps out its rows that are
  // not zombies. After kills of kinds 0 and 3 alone, the bag is {0, 3}.
  if (_zombieBag.empty() && DtZombie::IsRead())
    for (const auto& [id, row] : DtZombie::Data())
      if (DtZombie::IsZombieId(id)) _zombieBag.push_back(id);
}

int32_t CreaturesModel::GetZombieId() {
  if (_zombieBag.empty()) ResetZombies();
  // Still empty after a refill means neither the record nor the table offered a kind.
  if (_zombieBag.empty()) return -1;
  const size_t at = static_cast<size_t>(engine::Random::rangeInt(0, static_cast<int>(_zombieBag.size())));
  const int32_t id = _zombieBag[at];
  // Removing the drawn entry prevents repeats until the next refill: index 1 of {0, 3, 5} returns
  // 3 and leaves {0, 5}.
  _zombieBag.erase(_zombieBag.begin() + static_cast<std::ptrdiff_t>(at));
  return id;
}

int32_t CreaturesModel::Des1() { return LdCenter::LdConfig ? LdCenter::LdConfig->refugeDes1 : LdConfig{}.refugeDes1; }
int32_t CreaturesModel::Des2() { return LdCenter::LdConfig ? LdCenter::LdConfig->refugeDes2 : LdConfig{}.refugeDes2; }

int32_t CreaturesModel::GetKilled(int32_t id) {
  auto it = _pdCreaturesKilledData.Zombies.find(id);
  return it == _pdCreaturesKilledData.Zombies.end() ? 0 : it->second.killed;
}

bool CreaturesModel::IsDiscovered(int32_t id) {
  auto it = _pdCreaturesKilledData.Zombies.find(id);
  return it != _pdCreaturesKilledData.Zombies.end() && it->second.killed >= Des1();
}

bool CreaturesModel::IsShowRedState(int32_t id) {
  auto it = _pdCreaturesKilledData.Zombies.find(id);
  return it != _pdCreaturesKilledData.Zombies.end() && it->second.redState && it->second.killed >= Des1();
}

// Applies the same test as IsShowRedState, so the badge number agrees with the marks on the single
// kinds.
int CreaturesModel::NewCreatures() {
  const int32_t need = Des1();
  int n = 0;
  for (const auto& [id, c] : _pdCreaturesKilledData.Zombies)
    if (c.redState && c.killed >= need) ++n;
  return n;
}

std::string CreaturesModel::GetRedInfo() {
  const int n = NewCreatures();
  return n > 0 ? std::to_string(n) : std::string();
}

int32_t CreaturesModel::GetCreaturesFast() {
  if (_pdCreaturesKilledData.Zombies.empty()) return -1;
  return _pdCreaturesKilledData.Zombies.begin()->first;
}

void CreaturesModel::AddBattleDeaths(const OrderedMap<int32_t, int32_t>& zombies, const OrderedMap<int32_t, int32_t>& refuges) {
  auto& data = _pdCreaturesKilledData;
  for (const auto& [id, n] : zombies) {
    auto it = data.Zombies.find(id);
    // A known kind keeps its redState, so one already opened is not marked new again: {4, false}
    // plus 3 deaths becomes {7, false}, while an unknown kind with 3 deaths starts as {3, true}.
    if (it != data.Zombies.end())
      it->second.killed += n;
    else
      data.Zombies[id] = CreatureData{n, true};
  }
  for (const auto& [id, n] : refuges) data.Refuges[id] += n;
  // The counts are added even without an instance; only the save request needs one, and a battle
  // without deaths requests none.
  if (_instance && (!zombies.empty() || !refuges.empty())) _instance->IsAutoSave = true;
}

void CreaturesModel::ClearRedState(int32_t id) {
  auto it = _pdCreaturesKilledData.Zombies.find(id);
  if (it == _pdCreaturesKilledData.Zombies.end()) return;
  it->second.redState = false;
  if (_instance) _instance->DirectSaveData(_pdCreaturesKilledData);
}

void CreaturesModel::EsSyncBattleData(const EdBattleDeathData& data) { AddBattleDeaths(data.Zombies, data.Refuges); }

void CreaturesModel::EsSetCreatureRedState(const EventInt& data) { ClearRedState(data.Value); }
