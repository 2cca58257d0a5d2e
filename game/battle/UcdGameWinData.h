// UcdGameWinData: what the win page is opened with: the mission just won and its reward
// items (stars, coins for kills, coins for head shots).
#pragma once
#include <cstdint>

#include "game/core/OrderedMap.h"
#include "game/pool/IUiDataBase.h"

enum class EGameWinItemType : int32_t { StarLevel = 0, Mission = 1, HeadShot = 2, Total = 3 };

struct UcdGameWinData : IUiDataBase {
  UcdGameWinData() = default;
  UcdGameWinData(int32_t missionId, OrderedMap<EGameWinItemType, int32_t> data) : MissionId(missionId), Data(std::move(data)) {}
  int32_t MissionId = 0;
  OrderedMap<EGameWinItemType, int32_t> Data;
  // The item's value; 0 when the map has none.
  int32_t Get(EGameWinItemType type) const {
    auto it = Data.find(type);
    return it == Data.end() ? 0 : it->second;
  }
  // The coins the win credits: kills and head shots.
  int32_t Coins() const { return Get(EGameWinItemType::Mission) + Get(EGameWinItemType::HeadShot); }
};
