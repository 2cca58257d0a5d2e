#include "game/data/CreaturesModel.h"

CreaturesModel::PdCreaturesKilledData CreaturesModel::_pdCreaturesKilledData;
CreaturesModel* CreaturesModel::_instance = nullptr;

CreaturesModel::CreaturesModel() {
  _instance = this;
  _pdCreaturesKilledData = LoadPrefsData<PdCreaturesKilledData>().value_or(PdCreaturesKilledData{});
}

CreaturesModel::~CreaturesModel() {
  if (_instance == this) _instance = nullptr;
}
