// ExplosionDebris: a flying fragment that clatters ("pks_ExplosionDebris") when it strikes
// something faster than 50 units a second.
#pragma once
#include "engine/scene/Component.h"

class ExplosionDebris : public engine::Component {
 public:
  const char* typeName() const override { return "ExplosionDebris"; }

 protected:
  void onCreate() override;
  bool wantsUpdate() const override { return false; }
};
