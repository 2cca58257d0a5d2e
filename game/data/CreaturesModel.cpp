#include "game/data/CreaturesModel.h"

#include "game/battle/BattleEvents.h"
#include "game/core/EventData.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DataEvents.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"

namespace {
using PH = EventSystemEx::PayloadHandler;
}  // namespace

CreaturesModel::PdCreaturesKilledData CreaturesModel::_pdCreaturesKilledData;
CreaturesModel* CreaturesModel::_instance = nullptr;

CreaturesModel::CreaturesModel() {
  _instance = this;
  _pdCreaturesKilledData = LoadPrefsData<PdCreaturesKilledData>().value_or(PdCreaturesKilledData{});
  EventSystemEx::Register<EGameEvent::SyncBattleData>(PH::Of<&CreaturesModel::EsSyncBattleData>(this));
  EventSystemEx::Register<EGameEvent::SetCreatureRedState>(PH::Of<&CreaturesModel::EsSetCreatureRedState>(this));
}

CreaturesModel::~CreaturesModel() {
  EventSystemEx::UnRegister<EGameEvent::SyncBattleData>(PH::Of<&CreaturesModel::EsSyncBattleData>(this));
  EventSystemEx::UnRegister<EGameEvent::SetCreatureRedState>(PH::Of<&CreaturesModel::EsSetCreatureRedState>(this));
  if (_instance == this) _instance = nullptr;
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
    if (it != data.Zombies.end())
      it->second.killed += n;
    else
      data.Zombies[id] = CreatureData{n, true};
  }
  for (const auto& [id, n] : refuges) data.Refuges[id] += n;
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
