// UiSightBase: what both scope layers share: the magazine as the weapon last reported it
// (size and bullets left), kept for the whole run.
#pragma once
#include <cstdint>

#include "game/ui/PrefabUi.h"
#include "game/weapons/WeaponsEvents.h"

class UiSightBase : public PrefabUi {
 public:
  static int32_t MaxBullets() { return _maxBullets; }
  static int32_t CurBullets() { return _curBullets; }

 protected:
  void PrefabEvent() override;
  // A new magazine (take-out): its size and the bullets in it.
  virtual void EsSyncResetBullets(const EdBulletMax& data);
  // The bullets left changed.
  virtual void EsSyncBullets(const EventInt& data);
  static inline int32_t _maxBullets = 0;
  static inline int32_t _curBullets = 0;
};
