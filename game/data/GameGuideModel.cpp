#include "game/data/GameGuideModel.h"

GameGuideModel::PdGuideData GameGuideModel::_pdGuideData;
GameGuideModel* GameGuideModel::_instance = nullptr;

GameGuideModel::GameGuideModel() {
  _instance = this;
  _pdGuideData = LoadPrefsData<PdGuideData>().value_or(PdGuideData{});
}

GameGuideModel::~GameGuideModel() {
  if (_instance == this) _instance = nullptr;
}
