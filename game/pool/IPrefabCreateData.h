// IPrefabCreateData: the request-specific data a pooled object reads when it is put into use
// (a weapon id, a stage object's placement, a sound's loop flag, a screen's layer). An empty
// marker base; objects cast it to the record they expect. Requests hold it shared, so a
// record outlives the request that carried it for as long as the object keeps its Info.
#pragma once
#include <memory>

struct IPrefabCreateData {
  virtual ~IPrefabCreateData() = default;
};

using PrefabCreateDataPtr = std::shared_ptr<const IPrefabCreateData>;
