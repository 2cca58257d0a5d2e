// HouseAdPresenter: how the game's own ad network draws its house adverts in windowed runs:
// full-screen adverts as UiHouseAd pages over everything, the banner and the MREC as
// UiHouseAdRect rectangles. Headless runs install none (the network answers at once).
#pragma once
#include "engine/services/AdNetwork.h"

class HouseAdPresenter : public engine::AdPresenter {
 public:
  bool presentFullScreen(engine::AdFormat format, const std::string& adUnitId, float countdownSeconds,
                         std::function<void(bool watched)> closed) override;
  void setRectangle(engine::AdFormat format, engine::AdViewPosition position, bool visible) override;
};
