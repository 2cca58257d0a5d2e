/*
 * Supplies the medium rectangle's network calls to the shared rectangle handler and adds showing
 * it at a chosen position.
 */
#include "game/ads/MediationAdsMRec.h"

namespace {
const MediationAdsRectangle::Format kMRec{
    .format = engine::AdFormat::MRec,
    .name = "MREC",
    .position = engine::AdViewPosition::CenterLeft,
    .create = &engine::AdNetwork::createMRec,
    .show = &engine::AdNetwork::showMRec,
    .hide = &engine::AdNetwork::hideMRec,
};
}  // namespace

MediationAdsMRec::MediationAdsMRec(std::string id) : MediationAdsRectangle(std::move(id), kMRec) {}

// Goes straight to the network, with no callback and no readiness check.
void MediationAdsMRec::ShowAt(engine::AdViewPosition position) {
  engine::AdNetwork::updateMRecPosition(adId, position);
  engine::AdNetwork::showMRec(adId);
}
