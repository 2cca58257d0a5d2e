// LookAtInfo: where the player stops when the view is moved to a target (end of battle,
// guide): how far from it and how much higher. Held by LdConfig::GameOverLookAtInfos.
#pragma once

struct LookAtInfo {
  float StopDistance = 0.f;        // distance from the target where the move stops
  float CameraHeightOffset = 0.f;  // height added to the target's
  template <typename V> void Visit(V& v) {
    v("StopDistance", StopDistance);
    v("CameraHeightOffset", CameraHeightOffset);
  }
};
