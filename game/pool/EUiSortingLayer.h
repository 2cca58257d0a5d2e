// EUiSortingLayer: the five UI layers (and the guide's sorting layer name). The numbers
// identify a layer; they are not sorting orders. EUiType: a full page or a cell.
#pragma once
#include <cstdint>

enum class EUiSortingLayer : int32_t {
  UiLayerBasic = 0,
  UiLayerFunction = 5000,
  UiLayerDialog = 10000,
  UiLayerTips = 15000,
  UiLayerLoading = 20000,
  UiLayerGuide = 20001,
};

enum class EUiType : int32_t { Full = 0, Cell = 1 };
