// InputManager: follows the primary touch (a finger, or the mouse standing in for one) and
// publishes its movement every frame while it is down, to whoever turns the view. A second
// finger ends the swipe for the rest of that touch. The key T writes a test line.
// The movement is published once a frame: in Update, or earlier when a touch area's drag asks
// for it (the UI hands out drags during Input, before Update), so a drag turns the view with
// this frame's movement, not the last one's.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/app/Math.h"
#include "engine/app/StaticReset.h"
#include "game/pool/PrefabObject.h"

class InputManager : public PrefabObject {
 public:
  const char* typeName() const override { return "InputManager"; }
  using SwipeCallback = std::function<void(const engine::Vec2& delta, float time)>;

  // Subscribes to the per-frame movement; returns a token for Unsubscribe.
  static int SubscribeSwipeChanged(SwipeCallback fn);
  static void UnsubscribeSwipeChanged(int token);
  // Publishes this frame's movement now if it is not yet published (the touch areas call it
  // before they turn the view).
  static void PublishFrame();
  static void ResetForTests();
  HG_STATIC_RESET(InputManager, ResetForTests);
  static std::function<void()> TestKey;
  bool Swiping() const { return _swiping; }

 protected:
  void PrefabUpdate() override;
  void PrefabEnable() override { _active = this; }
  void PrefabDisable() override;
  void onDestroy() override;

 private:
  static void Publish(const engine::Vec2& delta, float time);
  // Follows the primary touch and publishes its movement, once a frame.
  void Track();
  struct Subscriber {
    int token;
    SwipeCallback fn;
  };
  static inline std::vector<Subscriber> _subscribers;
  static inline int _nextToken = 1;
  static inline InputManager* _active = nullptr;  // the one following the touch
  bool _swiping = false;
  int _touchId = -1;
  int64_t _trackedFrame = -1;
};
