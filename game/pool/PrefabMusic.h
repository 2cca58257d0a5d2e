// PrefabMusic: the pooled background music. It plays like a sound, always looping, on the
// music channel, and never returns itself (PoolAudioMsg returns it when the music changes or
// is switched off).
#pragma once
#include "game/pool/PrefabAudio.h"

class PrefabMusic : public PrefabAudio {
 public:
  const char* typeName() const override { return "PrefabMusic"; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
};
