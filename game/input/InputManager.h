// InputManager: follows the primary touch (a finger, or the mouse standing in for one) and
// publishes its movement every frame while it is down, to whoever turns the view. A second
// finger ends the swipe for the rest of that touch. The key T writes a test line.
#pragma once
#include <functional>
#include <vector>

#include "engine/app/Math.h"
#include "game/pool/PrefabObject.h"

class InputManager : public PrefabObject {
 public:
  const char* typeName() const override { return "InputManager"; }
  using SwipeCallback = std::function<void(const engine::Vec2& delta, float time)>;

  // Subscribes to the per-frame movement; returns a token for Unsubscribe.
  static int SubscribeSwipeChanged(SwipeCallback fn);
  static void UnsubscribeSwipeChanged(int token);
  static std::function<void()> TestKey;
  bool Swiping() const { return _swiping; }

 protected:
  void PrefabUpdate() override;
  void PrefabDisable() override { _swiping = false; }

 private:
  static void Publish(const engine::Vec2& delta, float time);
  struct Subscriber {
    int token;
    SwipeCallback fn;
  };
  static inline std::vector<Subscriber> _subscribers;
  static inline int _nextToken = 1;
  bool _swiping = false;
  int _touchId = -1;
};
