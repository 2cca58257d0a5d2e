#include "game/ads/AdsComponentTypes.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsMediationMsg.h"

void RegisterAdsComponentTypes() {
  using json = nlohmann::json;
  engine::ComponentRegistry::addSimple<AdsLogic>("AdsLogic");
  engine::ComponentRegistry::add("AdsMediationMsg", [](const json& p, engine::Node&, engine::TemplateContext&) {
    auto c = std::make_unique<AdsMediationMsg>();
    c->sdkKey = p.value("sdkKey", c->sdkKey);
    c->mRecAdUnitId = p.value("mRecAdUnitId", c->mRecAdUnitId);
    c->bannerAdUnitId = p.value("bannerAdUnitId", c->bannerAdUnitId);
    c->rewardedAdUnitId = p.value("rewardedAdUnitId", c->rewardedAdUnitId);
    c->interstitialAdUnitId = p.value("interstitialAdUnitId", c->interstitialAdUnitId);
    return c;
  });
}
