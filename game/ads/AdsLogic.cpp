/*
 * Decides whether an ad request is answered at once or passed to AdsMediationMsg, and tracks it
 * through DottingMsg. PlayAds parks the caller's callback, source and types in static fields, and
 * AdsFinishCall picks them up when the shown advert ends. Requests that show nothing are answered
 * inside PlayAds and never reach AdsFinishCall. A repeating one-second task counts timeDown
 * towards zero, which PlayAds sets when it shows a requested interstitial.
 */
#include "game/ads/AdsLogic.h"

#include "game/ads/AdsMediationMsg.h"
#include "game/ads/DottingMsg.h"
#include "game/battle/MissionModel.h"
#include "game/core/MainTaskProcessor.h"
#include "game/data/LdCenter.h"

void AdsLogic::PrefabAwake() {
  // The cool-down clock: a tick now, then one every second of game time, for the whole run.
  TickCoolDown();
  TaskUnit unit;
  unit.Action = &AdsLogic::TickCoolDown;
  unit.Interval = 1.f;
  unit.LoopTimes = -1;
  MainTaskProcessor::AppendOneAction(std::move(unit));
}

void AdsLogic::TickCoolDown() {
  // Stops at zero, the value at which PlayAds lets interstitials through again.
  if (timeDown > 0) --timeDown;
}

void AdsLogic::PlayAds(EAdsType adsType, EAdsSourceType sourceType, Call call) {
  _call = std::move(call);
  _adsSourceType = sourceType;
  _requestAdsType = adsType;
  _playAdsType = adsType;
  const std::string source = AdsSourceTypeName(sourceType);
  if (adsType == EAdsType::Interstitial) {
    const int32_t showStage = LdCenter::LdConfig ? LdCenter::LdConfig->asdShowStage : 0;
    // With an asdShowStage of 3, missions up to 3 are answered yes without an advert and mission 4
    // is the first that can show one. With no config the limit is 0.
    if (MissionModel::CurMissionId() <= showStage || timeDown > 0) {
      // The callback leaves _call before it runs, because it may call PlayAds again; clearing
      // _call afterwards would wipe the new request's callback.
      auto c = std::move(_call);
      _call = nullptr;
      if (c) c(true);
      return;
    }
    const bool ready = AdsMediationMsg::CheckReadied(EAdsMediationType::Interstitial);
    // Tracked before the show: a house advert may answer inside the call.
    DottingMsg::AdsDotting(EDottingType::ads_inter_request_user, source);
    DottingMsg::AdsDotting(EDottingType::ShowInter, source);
    if (ready) {
      // Only an interstitial that is ready starts the cool-down. An asdTime of 30 needs thirty
      // ticks before the next one is allowed.
      timeDown = LdCenter::LdConfig ? LdCenter::LdConfig->asdTime : 0;
      AdsMediationMsg::ShowInterstitial(&AdsLogic::AdsFinishCall);
    } else {
      auto c = std::move(_call);
      _call = nullptr;
      if (c) c(false);
    }
    return;
  }
  DottingMsg::AdsDotting(EDottingType::ads_rv_request_user, source);
  DottingMsg::AdsDotting(EDottingType::ShowRV, source);
  if (AdsMediationMsg::CheckReadied(EAdsMediationType::Rewarded)) {
    DottingMsg::AdsDotting(EDottingType::ads_rv_request, source);
    AdsMediationMsg::ShowRewardVideo(&AdsLogic::AdsFinishCall);
    return;
  }
  if (AdsMediationMsg::CheckReadied(EAdsMediationType::Interstitial)) {
    // Only the played type changes; the requested one stays RewardVideo, and that difference is
    // how AdsFinishCall recognises the swap.
    _playAdsType = EAdsType::Interstitial;
    DottingMsg::AdsDotting(EDottingType::ads_rv2inter_request, source);
    AdsMediationMsg::ShowInterstitial(&AdsLogic::AdsFinishCall);
    return;
  }
  auto c = std::move(_call);
  _call = nullptr;
  if (c) c(false);
}

void AdsLogic::AdsFinishCall(bool state) {
  // The caller may ask for another advert inside its callback: this request's facts first.
  const std::string source = AdsSourceTypeName(_adsSourceType);
  const EAdsType requested = _requestAdsType;
  const EAdsType played = _playAdsType;
  auto c = std::move(_call);
  _call = nullptr;
  if (c) c(state);
  if (state) {
    // The types differ only after the reward video fallback in PlayAds, so this success gets its
    // own event name.
    if (played != requested)
      DottingMsg::AdsDotting(EDottingType::safari_rv2inter_succeed, source);
    else if (requested == EAdsType::RewardVideo)
      DottingMsg::AdsDotting(EDottingType::ads_rv_succeed, source);
    else
      DottingMsg::AdsDotting(EDottingType::ads_inter_succeed, source);
  } else {
    // A failure is named after what was requested: a fallback interstitial that fails to display
    // counts as ads_rv_failed.
    DottingMsg::AdsDotting(requested == EAdsType::RewardVideo ? EDottingType::ads_rv_failed : EDottingType::ads_inter_failed, source);
  }
}

void AdsLogic::ResetForTests() {
  timeDown = 0;
  _call = nullptr;
  _requestAdsType = EAdsType::Interstitial;
  _playAdsType = EAdsType::Interstitial;
  _adsSourceType = EAdsSourceType::InterTest;
}
