/*
 * Makes the two ad logic objects available to templates by name: AdsLogic as it stands,
 * AdsMediationMsg through a factory that fills in its key and unit ids.
 */
#include "game/ads/AdsComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsMediationMsg.h"

void RegisterAdsComponentTypes() {
  engine::ComponentRegistry::addSimple<AdsLogic>("AdsLogic");
  engine::ComponentRegistry::add("AdsMediationMsg", [](engine::TemplateParams& p) {
    auto c = std::make_unique<AdsMediationMsg>();
    // The field's initial value is handed in as the second argument, so defaults live in the
    // header alone.
    c->sdkKey = p.text("sdkKey", c->sdkKey);
    c->mRecAdUnitId = p.text("mRecAdUnitId", c->mRecAdUnitId);
    c->bannerAdUnitId = p.text("bannerAdUnitId", c->bannerAdUnitId);
    c->rewardedAdUnitId = p.text("rewardedAdUnitId", c->rewardedAdUnitId);
    c->interstitialAdUnitId = p.text("interstitialAdUnitId", c->interstitialAdUnitId);
    return c;
  });
}
