// SceneSoundMsg: the battle's occasional ambient sound (a far scream, a dog, a door banging),
// one flat sound every 8 to 17 s while a battle runs. A long-lived logic object
// ("pkSceneSoundMsg"); it starts when the battle is ready (and at battle entry, since the
// flow never announces "ready") and stops when the battle is cleared.
#pragma once
#include <limits>

#include "engine/scene/Component.h"

class SceneSoundMsg : public engine::Component {
 public:
  const char* typeName() const override { return "SceneSoundMsg"; }

  static float TimeDown() { return timeDown; }
  static bool IsPlay() { return isPlay; }
  static void Start();
  static void Stop() { isPlay = false; }
  // One frame of the countdown; plays the sound when it runs out.
  static void Step(float dt);

 protected:
  void onCreate() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  static inline float timeDown = std::numeric_limits<float>::max();
  static inline bool isPlay = false;
};
