// GameDebug: the developer switches, all off in the shipped game. The invincibility,
// scout-skip and test-ads switches read as on only while IsDebug is on.
#pragma once
#include <string>

#include "game/core/Singleton.h"

class GameDebug : public Singleton<GameDebug> {
 public:
  const char* typeName() const override { return "GameDebug"; }

  bool isDebug = false;
  bool isJumpStage = false;
  int jumpStage = 1;
  bool refugeeInvincible = false;
  bool zombieInvincible = false;
  bool playerInvincible = false;
  bool isJumpScout = false;
  bool isTestAds = false;
  std::string tweenEaseType = "OutBack";
  float tweenDuration = 0.3f;
  float tweenDelay = 0.05f;

  static bool IsDebug() { return _isDebug; }
  static bool RefugeeInvincible() { return _isDebug && Instance() && Instance()->refugeeInvincible; }
  static bool ZombieInvincible() { return _isDebug && Instance() && Instance()->zombieInvincible; }
  static bool PlayerInvincible() { return _isDebug && Instance() && Instance()->playerInvincible; }
  static bool JumpScout() { return _isDebug && Instance() && Instance()->isJumpScout; }
  static bool TestAds() { return _isDebug && Instance() && Instance()->isTestAds; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  static inline bool _isDebug = false;
};
