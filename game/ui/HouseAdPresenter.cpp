/*
 * Forwards advert requests to static functions of the two house-advert UI classes, dropping the ad
 * unit id and moving the closed callback along, and keeps no state.
 */
#include "game/ui/HouseAdPresenter.h"

#include <utility>

#include "game/ui/UiHouseAd.h"
#include "game/ui/UiHouseAdRect.h"

bool HouseAdPresenter::presentFullScreen(engine::AdFormat format, const std::string&, float countdownSeconds,
                                         std::function<void(bool watched)> closed) {
  return UiHouseAd::Present(format, countdownSeconds, std::move(closed));
}

void HouseAdPresenter::setRectangle(engine::AdFormat format, engine::AdViewPosition position, bool visible) {
  UiHouseAdRect::Set(format, position, visible);
}
