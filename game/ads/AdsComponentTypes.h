// The ads folder's template component types: AdsMediationMsg (sdkKey, mRecAdUnitId,
// bannerAdUnitId, rewardedAdUnitId, interstitialAdUnitId: texts) and AdsLogic (none).
#pragma once

void RegisterAdsComponentTypes();
