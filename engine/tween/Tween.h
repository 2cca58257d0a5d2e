// Tween and Sequence: handles to running tweens. A handle is a small value (slot and
// generation); it stays safe to use after its tween finished or was killed (every call on
// a dead handle is a no-op and alive() is false). Settings are made right after creation,
// before the tween first updates:
//   Tweens::scale(node, 1.f, 0.18f).setEase(Ease::OutBack).setDelay(0.03f).setUnscaled();
// Tweens start at the next tween update after their creation (the Tween phase of the same
// frame when created earlier in a frame), run their delay, then their loops.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Node;

enum class LoopType : int {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run back from the end value to the start value
};

class Tween {
 public:
  Tween() = default;

  // True until the tween completes or is killed.
  bool alive() const;
  explicit operator bool() const { return alive(); }
  // True once the delay is over and the start values are taken.
  bool started() const;
  bool paused() const;

  Tween& setEase(Ease ease);
  // Seconds to wait before the tween starts (its clock: scaled or unscaled).
  Tween& setDelay(float seconds);
  // Number of loops; -1 loops forever. Default 1.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled (real) time, so it plays while the time scale is 0.
  Tween& setUnscaled(bool unscaled = true);
  // The identity Tweens::killTarget matches; node tweens already carry their node.
  Tween& setTarget(const void* target);
  // The tween dies (without completing) when this node is destroyed.
  Tween& setOwner(Node* owner);
  Tween& onStart(std::function<void()> fn);
  // After every update of the value.
  Tween& onUpdate(std::function<void()> fn);
  // At the end of every loop (the last one included).
  Tween& onStepComplete(std::function<void()> fn);
  // Once, when the last loop ends or when killed with complete = true.
  Tween& onComplete(std::function<void()> fn);
  // Once, when the tween stops for any reason (after onComplete when it completed).
  Tween& onKill(std::function<void()> fn);
  Tween& pause();
  Tween& play();

  // Stops the tween. With complete, the end value is applied and onComplete runs first.
  void kill(bool complete = false);

  // Seconds of one loop (0 for a dead handle).
  float duration() const;
  // Seconds played since the delay ended (all loops together).
  float elapsed() const;

  bool operator==(const Tween& o) const { return _slot == o._slot && _gen == o._gen; }
  bool operator!=(const Tween& o) const { return !(*this == o); }

 protected:
  friend class Tweens;
  friend class Sequence;
  Tween(uint32_t slot, uint32_t gen) : _slot(slot), _gen(gen) {}
  uint32_t _slot = 0;
  uint32_t _gen = 0;  // generation 0 is never valid
};

// A timeline of tweens and callbacks played as one tween. Tweens added to a sequence
// belong to it (they no longer play on their own); their delays count as part of their
// place on the timeline. Callbacks fire when the play head passes them going forwards.
// The sequence's own ease is not used: each child keeps its ease.
class Sequence : public Tween {
 public:
  Sequence() = default;
  // Adds a tween after everything added so far.
  Sequence& append(Tween tween);
  // Adds a tween at the start time of the last appended or inserted tween.
  Sequence& join(Tween tween);
  // Adds a tween at the given time.
  Sequence& insert(float atSeconds, Tween tween);
  // Extends the timeline with a pause.
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float atSeconds, std::function<void()> fn);

 private:
  friend class Tweens;
  Sequence(uint32_t slot, uint32_t gen) : Tween(slot, gen) {}
};

}  // namespace engine
