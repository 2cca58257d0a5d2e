// MediationAdsMRec: the medium rectangle, created at the centre left; shown at the position
// asked for (moved there first).
#pragma once
#include "engine/services/AdNetwork.h"
#include "game/ads/MediationAdsBase.h"

class MediationAdsMRec : public MediationAdsBase {
 public:
  explicit MediationAdsMRec(std::string id);
  ~MediationAdsMRec() override;
  void Show(ShowCall showCall) override;
  bool IsReady() override { return _isReady; }
  void ShowAt(engine::AdViewPosition position);
  void Hide();

 private:
  bool _isReady = false;
};
