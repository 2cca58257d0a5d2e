// PrefabCreateAudioData: create data of sound and music requests: loop flag, the request's
// volume value and its spatial blend (0 for flat sounds, 1 for positioned ones).
#pragma once
#include "game/pool/IPrefabCreateData.h"

struct PrefabCreateAudioData : IPrefabCreateData {
  PrefabCreateAudioData(bool isLoop = false, float value = 1.f, float spatialBlend = 0.f)
      : IsLoop(isLoop), Value(value), SpatialBlend(spatialBlend) {}
  bool IsLoop;
  float Value;
  float SpatialBlend;
};
