// MediationAdsRectangle: an advert format drawn as a rectangle over the game (the banner and
// the MREC). Created at its own position when made; ready once loaded, not ready after a failed
// load; Show shows it and answers yes, Hide hides it.
#pragma once
#include <string>

#include "engine/services/AdNetwork.h"
#include "game/ads/MediationAdsBase.h"

class MediationAdsRectangle : public MediationAdsBase {
 public:
  // What tells one rectangle format from the other: the network's calls and where it starts.
  struct Format {
    engine::AdFormat format;
    const char* name;  // in log lines ("banner")
    engine::AdViewPosition position;
    void (*create)(const std::string& adUnitId, engine::AdViewPosition position);
    void (*show)(const std::string& adUnitId);
    void (*hide)(const std::string& adUnitId);
  };

  MediationAdsRectangle(std::string id, const Format& format);
  ~MediationAdsRectangle() override;
  void Show(ShowCall showCall) override;
  bool IsReady() override { return _isReady; }
  void Hide();

 private:
  const Format& _format;
  bool _isReady = false;
};
