// PrefabCreateUiData: create data every UI object is spawned with: its layer, whether it is a
// full page or a cell, its sorting order inside the layer and the screen's payload.
#pragma once
#include <cstdint>
#include <memory>

#include "game/pool/EUiSortingLayer.h"
#include "game/pool/IPrefabCreateData.h"
#include "game/pool/IUiDataBase.h"

struct PrefabCreateUiData : IPrefabCreateData {
  PrefabCreateUiData(EUiSortingLayer layer = EUiSortingLayer::UiLayerBasic, EUiType type = EUiType::Cell, int32_t oderLayer = 0,
                     std::shared_ptr<IUiDataBase> uiData = nullptr)
      : UiSortingLayer(layer), UiType(type), OderLayer(oderLayer), UiData(std::move(uiData)) {}
  EUiSortingLayer UiSortingLayer;
  EUiType UiType;
  int32_t OderLayer;
  std::shared_ptr<IUiDataBase> UiData;
};
