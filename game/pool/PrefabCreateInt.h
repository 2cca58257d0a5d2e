// PrefabCreateInt: create data with one int (weapons are spawned with their weapon id).
#pragma once
#include <cstdint>

#include "game/pool/IPrefabCreateData.h"

struct PrefabCreateInt : IPrefabCreateData {
  explicit PrefabCreateInt(int32_t value = 0) : Value(value) {}
  int32_t Value;
};
