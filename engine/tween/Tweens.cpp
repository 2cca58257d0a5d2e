/*
 * Keeps the tweens in a pool of slots and advances them from a hook in the Tween phase. The
 * factories allocate a slot, store the end value and return a handle of slot and generation. Each
 * update walks the active list through stepTween, which runs the delay, captures the start values
 * and lets advance write the value and fire callbacks; a sequence drives its children through
 * childGoto with the same functions. A finished tween is only marked dead, and compact releases
 * its slot once no update is running, so references held across callbacks stay valid.
 */
#include "engine/tween/Tweens.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
int g_timeScaleTargetTag = 0;
}
// The address of a file-local variable is the identity, so it cannot equal the address of a node
// or other object used as a target.
const void* const Tweens::kTimeScaleTarget = &g_timeScaleTargetTag;

// Sits on every node a tween touches or is owned by; its destructor (the node going away,
// whether or not it was ever active) kills those tweens so none writes to a freed node.
class TweenLink : public Component {
 public:
  // killOwner only compares this address with the stored ones and does not read the node, which
  // may be partly torn down by now.
  ~TweenLink() override { Tweens::killOwner(&node()); }
  const char* typeName() const override { return "TweenLink"; }

 protected:
  bool wantsUpdate() const override { return false; }
};

namespace {

// Frame times add up in floating point; a tween that is within this of its end has ended,
// so a 0.3 s delay is over after frames of 0.2 s and 0.1 s.
constexpr double kTimeEpsilon = 1e-5;

// Selects what capture reads and what applyValue writes. Value and IntValue get their start value
// from the factory, so capture leaves them alone; Delay, DelayFrames and Sequence write no value
// of their own.
enum class Kind : uint8_t {
  Move,
  MoveLocal,
  MoveLocalAxis,
  Rotate,
  RotateLocal,
  Scale,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  Float,
  Vec4Value,
  Value,
  IntValue,
  TimeScale,
  Delay,
  DelayFrames,
  Sequence,
};

// One entry of a timeline. Slot 0 is not handed out, which lets child 0 mark a callback. No
// generation is stored for the child, because its slot is released together with the sequence.
struct SeqItem {
  float at = 0.f;
  uint32_t child = 0;  // slot of the child tween; 0 for a callback
  std::function<void()> callback;
};

// State of one tween of any kind; many fields matter only to some kinds.
struct TweenData {
  // Raised at each release, so handles to an earlier tween in this slot stop matching.
  uint32_t gen = 1;
  // A dead tween stays in use until compact releases it; until then handles still find its data
  // while alive() is false.
  bool inUse = false;
  bool alive = false;
  bool started = false;
  bool paused = false;
  // Keeps onComplete from firing twice; sequenceRewind lowers it so that a child can complete
  // again in the next loop.
  bool completeFired = false;
  bool inSequence = false;
  // False until the play head has moved in the current loop, which lets a callback placed exactly
  // at the loop's start fire.
  bool seqTouched = false;
  bool unscaled = false;
  Kind kind = Kind::Delay;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Shortest;
  int loops = 1;
  int axis = 0;
  float duration = 0.f;
  float delay = 0.f;
  double delayElapsed = 0.0;
  // Seconds since the delay ended, over all loops. Double keeps the error of many small frame
  // steps low.
  double position = 0.0;
  const void* target = nullptr;
  Node* node = nullptr;
  Node* owner = nullptr;
  // Start value. Single numbers are spread over the four components and read back from x.
  Vec4 from{0.f};
  Vec4 to{0.f};
  Quat qFrom{1.f, 0.f, 0.f, 0.f};
  Quat qTo{1.f, 0.f, 0.f, 0.f};
  // shakes
  Vec3 strength{0.f};
  // Direction changes per second of shaking; see buildShake.
  int vibrato = 10;
  float randomness = 90.f;
  bool fadeOut = true;
  // Shake offsets at evenly spaced progress, built when the tween starts.
  std::vector<Vec3> points;
  // frame delays
  int frames = 0;
  int64_t startFrame = 0;
  // generic accessors
  std::function<float()> getF;
  std::function<void(float)> setF;
  std::function<Vec4()> get4;
  std::function<void(const Vec4&)> set4;
  std::function<void(int)> setI;
  // callbacks
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  // sequences
  std::vector<SeqItem> items;
  // Length of one loop of the timeline, appended intervals included.
  float seqLength = 0.f;
  float lastInsert = 0.f;

  // Drops the callables at release, so what they captured is freed now and not when the slot is
  // next used. The vectors are emptied but keep their capacity.
  void clear() {
    getF = nullptr;
    setF = nullptr;
    get4 = nullptr;
    set4 = nullptr;
    setI = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    items.clear();
    points.clear();
  }
};

struct Manager {
  std::vector<std::unique_ptr<TweenData>> slots;  // slot 0 unused; stable addresses
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> active;  // top-level tweens, in creation order
  bool needsCompact = false;
  // Depth of nested update calls. Compaction waits for 0, because it shifts entries of the active
  // list that a walk is indexing.
  int updating = 0;

  // Room for the tweens of a busy battle, made up front: each slot keeps the room of its
  // shake points and sequence items, and the lists never grow in play.
  static constexpr uint32_t kPrepared = 256;
  Manager() {
    slots.reserve(4 * kPrepared);
    freeSlots.reserve(4 * kPrepared);
    active.reserve(4 * kPrepared);
    slots.push_back(std::make_unique<TweenData>());
    prepare();
  }

  // Slots 1..kPrepared made and free, handed out from slot 1 up (after a reset too).
  void prepare() {
    for (uint32_t i = static_cast<uint32_t>(slots.size()); i <= kPrepared; ++i) slots.push_back(newSlot());
    // Pushed from high to low because allocate takes from the back.
    for (uint32_t i = kPrepared; i >= 1; --i) freeSlots.push_back(i);
  }

  static std::unique_ptr<TweenData> newSlot() {
    auto t = std::make_unique<TweenData>();
    t->points.reserve(48);
    t->items.reserve(4);
    return t;
  }

  TweenData* get(uint32_t slot, uint32_t gen) {
    if (slot == 0 || slot >= slots.size()) return nullptr;
    TweenData* t = slots[slot].get();
    return (t->inUse && t->gen == gen) ? t : nullptr;
  }

  // Takes a free slot or grows the pool. The data is reset to defaults except for its generation,
  // which must carry on so that old handles stay dead, and the capacity of its two vectors.
  // Growing does not move existing tweens, as the pool holds pointers to them.
  uint32_t allocate() {
    uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots.size());
      slots.push_back(newSlot());
    }
    TweenData& t = *slots[slot];
    const uint32_t gen = t.gen;
    std::vector<Vec3> keepPoints = std::move(t.points);
    std::vector<SeqItem> keepItems = std::move(t.items);
    t = TweenData();
    t.gen = gen;
    t.points = std::move(keepPoints);  // keep capacity: no allocation once warm
    t.points.clear();
    t.items = std::move(keepItems);
    t.items.clear();
    t.inUse = true;
    t.alive = true;
    active.push_back(slot);
    return slot;
  }

  // Releases the children as well, since compact leaves them to their sequence.
  void release(uint32_t slot) {
    TweenData& t = *slots[slot];
    for (auto& item : t.items)
      if (item.child) release(item.child);
    t.clear();
    t.inUse = false;
    t.alive = false;
    // Generation 0 is reserved for empty handles, so a wrap skips it.
    if (++t.gen == 0) t.gen = 1;
    freeSlots.push_back(slot);
  }

  // Works in place and keeps the creation order: w never passes r, so no entry is overwritten
  // before it is read.
  void compact() {
    size_t w = 0;
    for (size_t r = 0; r < active.size(); ++r) {
      const uint32_t slot = active[r];
      TweenData& t = *slots[slot];
      // release leaves this flag set, so a child already released with its sequence earlier in
      // this walk is skipped here and not released twice.
      if (t.inSequence) continue;  // now played by its sequence
      if (!t.alive) {
        release(slot);
        continue;
      }
      active[w++] = slot;
    }
    active.resize(w);
    needsCompact = false;
  }
};

Manager& mgr() {
  static Manager m;
  return m;
}

// data checks the generation and gives null for an outdated handle; at does no check and needs a
// slot known to exist.
TweenData* data(uint32_t slot, uint32_t gen) { return mgr().get(slot, gen); }
TweenData& at(uint32_t slot) { return *mgr().slots[slot]; }

// One link per node is enough, since killOwner searches the whole active list.
void ensureLink(Node* node) {
  if (!node) return;
  for (auto& c : node->components())
    if (dynamic_cast<TweenLink*>(c.get())) return;
  node->addComponent<TweenLink>();
}

void ensureLinks(Node& node) {
  ensureLink(&node);
  for (auto& ch : node.children()) ensureLinks(*ch);
}

// ---- evaluation

double totalLength(const TweenData& t) {
  // An endless tween has infinite length, so comparing a position with the end stays false and it
  // is never done.
  if (t.kind == Kind::Sequence) {
    if (t.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(t.seqLength) * t.loops;
  }
  if (t.loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(t.duration) * t.loops;
}

float loopLength(const TweenData& t) { return t.kind == Kind::Sequence ? t.seqLength : t.duration; }

// With a duration of 0.5 and 3 loops, position 1.2 gives 2 and position 1.5 gives 3. The length
// check avoids a division by zero.
int completedLoops(const TweenData& t, double pos) {
  const double total = totalLength(t);
  if (pos >= total) return t.loops;
  const float len = loopLength(t);
  if (len <= 0.f) return 0;
  return static_cast<int>(std::floor(pos / len));
}

// Normalised, eased progress of a simple tween at a position (loops and yoyo applied).
float progressAt(const TweenData& t, double pos) {
  // A tween without length goes straight to its eased end and avoids the division below.
  if (t.duration <= 0.f) return evaluateEase(t.ease, 1.f);
  const double total = totalLength(t);
  int loop;
  double local;
  // At the very end the division would name a loop past the last one, at its start; the end of the
  // last loop is wanted.
  if (pos >= total) {
    loop = t.loops - 1;
    local = t.duration;
  } else {
    loop = static_cast<int>(std::floor(pos / t.duration));
    local = pos - static_cast<double>(loop) * t.duration;
  }
  float f = static_cast<float>(local / t.duration);
  // Flipped before easing, so the way back retraces the same curve. With duration 1, position 1.25
  // is loop 1 at 0.25, which becomes 0.75. Two yoyo loops therefore end on the start value.
  if (t.loopType == LoopType::Yoyo && (loop & 1)) f = 1.f - f;
  return evaluateEase(t.ease, f);
}

// Interpolates linearly between neighbouring points. With 11 points, progress 0.25 gives x = 2.5,
// halfway between points 2 and 3.
Vec3 shakeOffset(const TweenData& t, float progress) {
  const size_t n = t.points.size();
  if (n < 2) return Vec3(0.f);
  const float x = std::clamp(progress, 0.f, 1.f) * static_cast<float>(n - 1);
  size_t i = static_cast<size_t>(x);
  if (i >= n - 1) return t.points[n - 1];
  const float f = x - static_cast<float>(i);
  return t.points[i] + (t.points[i + 1] - t.points[i]) * f;
}

// A direction within `randomness` degrees of `away`, restricted to the axes that shake.
Vec3 nextShakeDirection(const Vec3& previous, const Vec3& mask, float randomness, bool first) {
  // Draws points in a cube and rejects those outside the unit ball, which would favour the
  // diagonals, and those too short to normalise. After 16 failures it falls back to the mask's own
  // direction, or to x when no axis shakes.
  auto randomUnit = [&mask]() {
    for (int tries = 0; tries < 16; ++tries) {
      Vec3 v(Random::range(-1.f, 1.f), Random::range(-1.f, 1.f), Random::range(-1.f, 1.f));
      v *= mask;
      const float len = glm::length(v);
      if (len > 1e-3f && len <= 1.f) return v / len;
    }
    Vec3 v = mask;
    const float len = glm::length(v);
    return len > 0.f ? v / len : Vec3(1.f, 0.f, 0.f);
  };
  if (first) return randomUnit();
  const Vec3 back = -previous;
  const float angle = glm::radians(Random::range(-randomness, randomness));
  const int axes = static_cast<int>(mask.x + mask.y + mask.z);
  if (axes <= 1) return back * std::cos(angle);  // one axis: reverse, shortened by the angle
  // A unit vector in the shaking subspace perpendicular to `back`, then turn towards it.
  Vec3 side = randomUnit();
  // Removing the part along back leaves the perpendicular part. If almost nothing remains, the
  // draw was parallel to back and a plain reversal is returned.
  side -= back * glm::dot(side, back);
  const float sl = glm::length(side);
  if (sl < 1e-4f) return back;
  side /= sl;
  return glm::normalize(back * std::cos(angle) + side * std::sin(angle));
}

void buildShake(TweenData& t) {
  const Vec3 mask(t.strength.x != 0.f ? 1.f : 0.f, t.strength.y != 0.f ? 1.f : 0.f, t.strength.z != 0.f ? 1.f : 0.f);
  const int moves = std::max(2, static_cast<int>(static_cast<float>(t.vibrato) * t.duration));
  t.points.clear();
  t.points.reserve(static_cast<size_t>(moves) + 1);
  t.points.push_back(Vec3(0.f));
  Vec3 dir(0.f);
  for (int i = 1; i < moves; ++i) {
    dir = nextShakeDirection(dir, mask, t.randomness, i == 1);
    const float fade = t.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(moves) : 1.f;
    t.points.push_back(dir * t.strength * fade);
  }
  t.points.push_back(Vec3(0.f));
}

// Reads the start values when the delay is over, not at creation, so a tween begins from wherever
// earlier ones left its target. Rotations keep both the quaternion and the Euler angles, because
// the rotate mode decides in applyValue which pair is used.
void capture(TweenData& t) {
  switch (t.kind) {
    case Kind::Move: t.from = Vec4(t.node->position(), 0.f); break;
    case Kind::MoveLocal: t.from = Vec4(t.node->localPosition(), 0.f); break;
    case Kind::MoveLocalAxis: t.from = Vec4(t.node->localPosition()[t.axis]); break;
    case Kind::Rotate:
      t.qFrom = t.node->rotation();
      t.from = Vec4(t.node->eulerAngles(), 0.f);
      break;
    case Kind::RotateLocal:
      t.qFrom = t.node->localRotation();
      t.from = Vec4(t.node->localEulerAngles(), 0.f);
      break;
    case Kind::Scale: t.from = Vec4(t.node->localScale(), 0.f); break;
    case Kind::ShakePosition:
      t.from = Vec4(t.node->localPosition(), 0.f);
      buildShake(t);
      break;
    case Kind::ShakeRotation:
      t.qFrom = t.node->localRotation();
      buildShake(t);
      break;
    case Kind::ShakeScale:
      t.from = Vec4(t.node->localScale(), 0.f);
      buildShake(t);
      break;
    case Kind::Float: t.from = Vec4(t.getF ? t.getF() : 0.f); break;
    case Kind::Vec4Value: t.from = t.get4 ? t.get4() : Vec4(0.f); break;
    case Kind::TimeScale: t.from = Vec4(Time::timeScale()); break;
    default: break;
  }
}

// Writes the value for a position. The eased progress may leave the range 0 to 1 for back and
// elastic curves, and the interpolation then goes past the end values.
void applyValue(TweenData& t, double pos) {
  const float e = progressAt(t, pos);
  auto lerp4 = [&t, e]() { return t.from + (t.to - t.from) * e; };
  switch (t.kind) {
    case Kind::Move: t.node->setPosition(Vec3(lerp4())); break;
    case Kind::MoveLocal: t.node->setLocalPosition(Vec3(lerp4())); break;
    case Kind::MoveLocalAxis: {
      // Reads the current position and replaces one component, so tweens on different axes of one
      // node can run together.
      Vec3 p = t.node->localPosition();
      p[t.axis] = t.from.x + (t.to.x - t.from.x) * e;
      t.node->setLocalPosition(p);
      break;
    }
    case Kind::Rotate:
    case Kind::RotateLocal: {
      // Euler mode interpolates the angles themselves, so a full turn really spins the node; slerp
      // goes the short way between two orientations and would see no difference to cover.
      Quat q = t.rotateMode == RotateMode::Euler ? eulerToQuat(Vec3(lerp4())) : glm::slerp(t.qFrom, t.qTo, e);
      if (t.kind == Kind::Rotate)
        t.node->setRotation(q);
      else
        t.node->setLocalRotation(q);
      break;
    }
    case Kind::Scale: t.node->setLocalScale(Vec3(lerp4())); break;
    case Kind::ShakePosition: t.node->setLocalPosition(Vec3(t.from) + shakeOffset(t, e)); break;
    case Kind::ShakeRotation: t.node->setLocalRotation(t.qFrom * eulerToQuat(shakeOffset(t, e))); break;
    case Kind::ShakeScale: t.node->setLocalScale(Vec3(t.from) + shakeOffset(t, e)); break;
    case Kind::Float:
      if (t.setF) t.setF(t.from.x + (t.to.x - t.from.x) * e);
      break;
    case Kind::Vec4Value:
      if (t.set4) t.set4(lerp4());
      break;
    case Kind::Value:
      if (t.setF) t.setF(t.from.x + (t.to.x - t.from.x) * e);
      break;
    case Kind::IntValue:
      // Rounds to the nearest integer: going from 0 to 3, progress 0.9 gives 2.7 and passes 3.
      if (t.setI) t.setI(static_cast<int>(std::lround(t.from.x + (t.to.x - t.from.x) * e)));
      break;
    case Kind::TimeScale: Time::setTimeScale(t.from.x + (t.to.x - t.from.x) * e); break;
    case Kind::Delay:
    case Kind::DelayFrames:
    case Kind::Sequence: break;
  }
}

// Returns false when the tween is dead after the callback. Callers must then stop, because finish
// has already run for it.
bool fire(TweenData& t, const std::function<void()>& fn) {
  if (fn) {
    // Copy: the callback may kill this tween, which clears its callbacks.
    std::function<void()> call = fn;
    call();
  }
  return t.alive;
}

// Marks the tween dead and leaves the slot to compact. alive is lowered before onKill runs, so a
// kill made from that callback returns at once and does not recurse.
void finish(TweenData& t) {
  if (!t.alive) return;
  t.alive = false;
  mgr().needsCompact = true;
  if (t.onKill) {
    std::function<void()> call = std::move(t.onKill);
    t.onKill = nullptr;
    call();
  }
}

// Captures before calling onStart, so changes that callback makes to the node do not alter the
// start values. Returns false if the callback killed the tween.
bool startTween(TweenData& t) {
  t.started = true;
  capture(t);
  return fire(t, t.onStart);
}

void childGoto(TweenData& c, double local, bool forward);

// Moves a sequence's play head inside one loop, from a to b (seconds of the timeline).
void sequenceGoto(TweenData& s, double a, double b, bool fireCallbacks) {
  // Forwards, items are visited in the order they were added, so a later child that writes the
  // same property has the last word.
  if (b >= a) {
    for (size_t i = 0; i < s.items.size(); ++i) {
      SeqItem& item = s.items[i];
      if (item.child == 0) {
        // The range excludes a and includes b, so a callback fires once across two steps: at 0.5
        // it fires on 0.4 to 0.5 and not on 0.5 to 0.6. The seqTouched case admits one placed
        // exactly where the loop starts.
        const bool passed = (a < item.at || (!s.seqTouched && a <= item.at)) && item.at <= b;
        if (fireCallbacks && passed && item.callback) {
          std::function<void()> call = item.callback;
          call();
          if (!s.alive) return;
        }
        continue;
      }
      TweenData& c = at(item.child);
      const double span = static_cast<double>(c.delay) + totalLength(c);
      if (b < item.at) continue;
      // A child behind the play head is skipped only once it has completed. A long step from 0.1
      // to 2.0 over a child lying between 0.3 and 0.5 still takes that child to its end.
      if (a > item.at + span && c.completeFired) continue;
      childGoto(c, std::min(b - item.at, span), true);
      if (!s.alive) return;
    }
  } else {
    // Backwards, the items are undone in reverse, so where two children write one property the
    // earlier one has the last word.
    for (size_t i = s.items.size(); i-- > 0;) {
      SeqItem& item = s.items[i];
      if (item.child == 0) continue;
      TweenData& c = at(item.child);
      const double span = static_cast<double>(c.delay) + totalLength(c);
      // Skips children that the head had not reached and those it has not yet come back to.
      if (a < item.at || b > item.at + span) continue;
      childGoto(c, std::max(0.0, b - item.at), false);
      if (!s.alive) return;
    }
  }
  s.seqTouched = true;
}

// Rewinds every child to its start (restart loops), without callbacks.
void sequenceRewind(TweenData& s) {
  // Reverse order leaves a shared property at the start value of its first child. Children that
  // never started are left alone, as they have no start values; the others stay started, so the
  // next loop reuses the values captured the first time.
  for (size_t i = s.items.size(); i-- > 0;) {
    SeqItem& item = s.items[i];
    if (item.child == 0) continue;
    TweenData& c = at(item.child);
    if (c.started) {
      c.position = 0.0;
      if (c.kind == Kind::Sequence)
        sequenceRewind(c);
      else
        applyValue(c, 0.0);
    }
    c.completeFired = false;
  }
  s.seqTouched = false;
}

// Plays a sequence from position p0 to p1 (all loops), handling loop boundaries.
void sequenceAdvance(TweenData& s, double p0, double p1) {
  const double len = s.seqLength;
  // Without length there are no loops to work out; whatever sits at time 0 is played.
  if (len <= 0.0) {
    sequenceGoto(s, 0.0, 0.0, true);
    return;
  }
  const double total = totalLength(s);
  auto loopOf = [&](double p) {
    // The exact end belongs to the last loop, not to one after it.
    if (p >= total) return s.loops - 1;
    return static_cast<int>(std::floor(p / len));
  };
  auto localOf = [&](double p, int loop) {
    double l = p - loop * len;
    if (l > len) l = len;
    // Mirrors odd yoyo loops: with length 2, position 2.5 is 0.5 into loop 1 and becomes 1.5 on
    // the timeline.
    if (s.loopType == LoopType::Yoyo && (loop & 1)) l = len - l;
    return l;
  };
  int k0 = loopOf(p0);
  const int k1 = loopOf(p1);
  if (!s.seqTouched && k0 == 0 && p0 == 0.0) {
    // first touch: nothing to leave
  }
  // Crosses loop boundaries one at a time, so no child or callback is skipped by a long step. With
  // length 2 and restarting loops, going from 1.8 to 4.3 plays 1.8 to 2, rewinds, plays 0 to 2,
  // rewinds and plays 0 to 0.3.
  while (k0 < k1) {
    // Finish loop k0, then enter loop k0 + 1.
    const bool backwards = s.loopType == LoopType::Yoyo && (k0 & 1);
    sequenceGoto(s, localOf(p0, k0), backwards ? 0.0 : len, !backwards);
    if (!s.alive) return;
    ++k0;
    p0 = k0 * len;
    // Yoyo loops do not rewind, since the next loop plays the children back from where they stand.
    if (s.loopType == LoopType::Restart) sequenceRewind(s);
  }
  sequenceGoto(s, localOf(p0, k0), localOf(p1, k1), true);
}

// Moves a simple tween or sequence to a new position; fires step, update and complete
// callbacks. Top-level tweens are finished when they reach the end.
void advance(TweenData& t, double newPos, bool topLevel) {
  const double total = totalLength(t);
  // Snapping to the total makes the last value written the exact end value.
  const bool done = newPos >= total - kTimeEpsilon;
  if (done) newPos = total;
  const double prev = t.position;
  const int loopsBefore = completedLoops(t, prev);
  const int loopsAfter = completedLoops(t, newPos);
  // Stored before any value is written or callback run, so elapsed() called from one reads the new
  // position.
  t.position = newPos;
  if (t.kind == Kind::Sequence)
    sequenceAdvance(t, prev, newPos);
  else
    applyValue(t, newPos);
  if (!t.alive) return;
  // Fires once per loop crossed, so one long step can fire it several times.
  for (int k = loopsBefore; k < loopsAfter; ++k)
    if (!fire(t, t.onStepComplete)) return;
  if (!fire(t, t.onUpdate)) return;
  if (done && !t.completeFired) {
    t.completeFired = true;
    if (!fire(t, t.onComplete)) return;
  }
  // Children are not finished here, because a looping sequence may rewind and replay them.
  if (done && topLevel) finish(t);
}

// Moves a child to local seconds after its place on the timeline, delay included: with a delay of
// 0.2, local 0.5 is position 0.3. Forward moves go through advance with its callbacks; backward
// ones only write values.
void childGoto(TweenData& c, double local, bool forward) {
  if (local < c.delay) {
    // Going back into the delay puts the start value back.
    if (c.started && !forward) {
      c.position = 0.0;
      if (c.kind == Kind::Sequence)
        sequenceGoto(c, 0.0, 0.0, false);
      else
        applyValue(c, 0.0);
    }
    return;
  }
  if (!c.started) {
    // A child that never started has no captured values to go back to.
    if (!forward) return;
    if (!startTween(c)) return;
  }
  const double pos = local - c.delay;
  if (forward) {
    advance(c, pos, false);
  } else {
    c.position = pos;
    if (c.kind == Kind::Sequence)
      sequenceGoto(c, totalLength(c), pos, false);
    else
      applyValue(c, pos);
  }
}

// Jumps to the end for a kill with complete. A tween still in its delay is started first, as the
// end is computed from captured values. The tween's own onUpdate and onStepComplete are not called
// on this path.
void completeNow(TweenData& t) {
  if (!t.alive) return;
  if (!t.started && !startTween(t)) return;
  if (t.kind == Kind::DelayFrames) {
    // nothing to apply
  } else if (t.kind == Kind::Sequence) {
    const double end = t.loops < 0 ? t.seqLength : totalLength(t);
    sequenceAdvance(t, t.position, end);
  } else {
    const double end = t.loops < 0 ? static_cast<double>(t.duration) : totalLength(t);
    applyValue(t, end);
  }
  if (!t.alive) return;
  if (!t.completeFired) {
    t.completeFired = true;
    if (!fire(t, t.onComplete)) return;
  }
  finish(t);
}

void stepTween(TweenData& t, float dt) {
  if (!t.started) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay - kTimeEpsilon) return;
    // Time beyond the delay is played at once: a delay of 0.3 after two frames of 0.2 leaves 0.1.
    // The max covers a delay that ended slightly early through the epsilon.
    dt = static_cast<float>(std::max(0.0, t.delayElapsed - t.delay));
    if (!startTween(t)) return;
  }
  if (t.kind == Kind::DelayFrames) {
    // Counts frames and ignores dt: created at frame 10 with 2 frames, it completes at frame 12 at
    // the earliest.
    if (Time::frameCount() - t.startFrame < t.frames) return;
    if (!fire(t, t.onUpdate)) return;
    t.completeFired = true;
    if (!fire(t, t.onComplete)) return;
    finish(t);
    return;
  }
  advance(t, t.position + dt, true);
}

// Shared by the factories. target is the identity that killTarget matches, node is what applyValue
// writes, and the destruction of owner ends the tween; owner falls back to node. Negative
// durations become 0.
uint32_t newTween(Kind kind, float duration, const void* target, Node* node, Node* owner) {
  const uint32_t slot = mgr().allocate();
  TweenData& t = at(slot);
  t.kind = kind;
  t.duration = std::max(0.f, duration);
  t.target = target;
  t.node = node;
  t.owner = owner ? owner : node;
  if (kind == Kind::ShakePosition || kind == Kind::ShakeRotation || kind == Kind::ShakeScale) t.ease = Ease::Linear;
  if (kind == Kind::DelayFrames) t.startFrame = Time::frameCount();
  ensureLink(t.owner);
  return slot;
}

// Looks into children too, so killing a target ends the whole sequence that contains one of its
// tweens.
bool holdsTarget(const TweenData& t, const void* target) {
  if (t.target == target) return true;
  for (const auto& item : t.items)
    if (item.child && holdsTarget(at(item.child), target)) return true;
  return false;
}

// Matches node as well as owner, so a node tween given another owner still dies with the node it
// writes to.
bool holdsOwner(const TweenData& t, const Node* node) {
  if (t.owner == node || t.node == node) return true;
  for (const auto& item : t.items)
    if (item.child && holdsOwner(at(item.child), node)) return true;
  return false;
}

}  // namespace

// ---- Tween handle

bool Tween::alive() const {
  TweenData* t = data(_slot, _gen);
  return t && t->alive;
}
bool Tween::started() const {
  TweenData* t = data(_slot, _gen);
  return t && t->started;
}
bool Tween::paused() const {
  TweenData* t = data(_slot, _gen);
  return t && t->paused;
}

// Runs expr on live data and does nothing for an outdated handle, returning *this for chaining. A
// block passed as expr may not hold a comma outside parentheses, as the preprocessor would split
// the argument there.
#define HG_TWEEN_SET(expr)                \
  if (TweenData* t = data(_slot, _gen)) { \
    expr;                                 \
  }                                       \
  return *this

Tween& Tween::setEase(Ease ease) { HG_TWEEN_SET(t->ease = ease); }
Tween& Tween::setDelay(float seconds) { HG_TWEEN_SET(t->delay = std::max(0.f, seconds)); }
// 0 counts as 1, and negative numbers mean endless. The length is read at this moment, so a
// sequence needs its content added before it is asked to loop forever.
Tween& Tween::setLoops(int loops, LoopType type) {
  HG_TWEEN_SET({
    const float len = loopLength(*t);
    // A loop of zero length cannot repeat forever: it completes at once.
    t->loops = (loops == 0 || (loops < 0 && len <= 0.f)) ? 1 : (loops < 0 ? -1 : loops);
    t->loopType = type;
  });
}
Tween& Tween::setUnscaled(bool unscaled) { HG_TWEEN_SET(t->unscaled = unscaled); }
Tween& Tween::setTarget(const void* target) { HG_TWEEN_SET(t->target = target); }
// With a null owner, a node tween is still killed with its node.
Tween& Tween::setOwner(Node* owner) {
  HG_TWEEN_SET({
    t->owner = owner;
    ensureLink(owner);
  });
}
Tween& Tween::onStart(std::function<void()> fn) { HG_TWEEN_SET(t->onStart = std::move(fn)); }
Tween& Tween::onUpdate(std::function<void()> fn) { HG_TWEEN_SET(t->onUpdate = std::move(fn)); }
Tween& Tween::onStepComplete(std::function<void()> fn) { HG_TWEEN_SET(t->onStepComplete = std::move(fn)); }
Tween& Tween::onComplete(std::function<void()> fn) { HG_TWEEN_SET(t->onComplete = std::move(fn)); }
Tween& Tween::onKill(std::function<void()> fn) { HG_TWEEN_SET(t->onKill = std::move(fn)); }
Tween& Tween::pause() { HG_TWEEN_SET(t->paused = true); }
Tween& Tween::play() { HG_TWEEN_SET(t->paused = false); }
#undef HG_TWEEN_SET

void Tween::kill(bool complete) {
  TweenData* t = data(_slot, _gen);
  if (!t || !t->alive) return;
  if (t->inSequence) {
    Log::warn("Tween", "a tween inside a sequence is killed with its sequence");
    return;
  }
  if (complete)
    completeNow(*t);
  else
    finish(*t);
}

float Tween::duration() const {
  TweenData* t = data(_slot, _gen);
  return t ? loopLength(*t) : 0.f;
}

float Tween::elapsed() const {
  TweenData* t = data(_slot, _gen);
  return t ? static_cast<float>(t->position) : 0.f;
}

// ---- Sequence

namespace {
// Hands a tween over to a sequence. It must not have started, since its position and start values
// will follow the timeline, and the check against seq keeps a sequence from containing itself.
bool adopt(TweenData& seq, uint32_t childSlot, uint32_t childGen, uint32_t& slotOut) {
  TweenData* c = data(childSlot, childGen);
  if (!c || !c->alive || c->inSequence || c->started || c == &seq) {
    Log::warn("Tween", "only a new tween that is not yet in a sequence can be added to one");
    return false;
  }
  if (c->loops < 0) c->loops = 1;  // an endless child would never let the sequence end
  c->inSequence = true;
  // The child still has an entry in the active list, which compact removes.
  mgr().needsCompact = true;
  slotOut = childSlot;
  return true;
}

// Read when the child is added, so its delay and loops have to be set before that; later changes
// do not lengthen the sequence.
float spanOf(uint32_t slot) {
  const TweenData& c = at(slot);
  return c.delay + static_cast<float>(totalLength(c));
}
}  // namespace

// Starts at the current length, intervals included. Appending 0.5 s, an interval of 0.2 and then
// 0.3 s puts the second tween at 0.7 and makes the length 1.0.
Sequence& Sequence::append(Tween tween) { return insert(data(_slot, _gen) ? data(_slot, _gen)->seqLength : 0.f, tween); }

Sequence& Sequence::join(Tween tween) {
  TweenData* s = data(_slot, _gen);
  return insert(s ? s->lastInsert : 0.f, tween);
}

Sequence& Sequence::insert(float atSeconds, Tween tween) {
  TweenData* s = data(_slot, _gen);
  // The timeline is fixed once the sequence has started.
  if (!s || s->started) return *this;
  uint32_t child = 0;
  if (!adopt(*s, tween._slot, tween._gen, child)) return *this;
  atSeconds = std::max(0.f, atSeconds);
  SeqItem item;
  item.at = atSeconds;
  item.child = child;
  s->items.push_back(std::move(item));
  s->lastInsert = atSeconds;
  // An item that ends inside the existing timeline leaves the length as it is.
  s->seqLength = std::max(s->seqLength, atSeconds + spanOf(child));
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (TweenData* s = data(_slot, _gen); s && !s->started) s->seqLength += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  TweenData* s = data(_slot, _gen);
  return insertCallback(s ? s->seqLength : 0.f, std::move(fn));
}

// Leaves lastInsert alone, so a join after a callback still lines up with the last added tween.
Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
  TweenData* s = data(_slot, _gen);
  if (!s || s->started) return *this;
  SeqItem item;
  item.at = std::max(0.f, atSeconds);
  item.callback = std::move(fn);
  s->seqLength = std::max(s->seqLength, item.at);
  s->items.push_back(std::move(item));
  return *this;
}

// ---- factories

Tween Tweens::handle(uint32_t slot) { return Tween(slot, at(slot).gen); }

// Stores only the end value; the start is read from the node when the tween starts.
Tween Tweens::move(Node& node, const Vec3& to, float duration) {
  Tween h = handle(newTween(Kind::Move, duration, &node, &node, nullptr));
  data(h._slot, h._gen)->to = Vec4(to, 0.f);
  return h;
}

Tween Tweens::moveLocal(Node& node, const Vec3& to, float duration) {
  Tween h = handle(newTween(Kind::MoveLocal, duration, &node, &node, nullptr));
  data(h._slot, h._gen)->to = Vec4(to, 0.f);
  return h;
}

Tween Tweens::moveLocalAxis(Node& node, int axis, float to, float duration) {
  assert(axis >= 0 && axis < 3 && "moveLocalAxis: axis is 0, 1 or 2");
  Tween h = handle(newTween(Kind::MoveLocalAxis, duration, &node, &node, nullptr));
  TweenData* t = data(h._slot, h._gen);
  // Keeps the index in range where assert is compiled out.
  t->axis = std::clamp(axis, 0, 2);
  t->to = Vec4(to);
  return h;
}

Tween Tweens::rotate(Node& node, const Vec3& toEuler, float duration, RotateMode mode) {
  Tween h = handle(newTween(Kind::Rotate, duration, &node, &node, nullptr));
  TweenData* t = data(h._slot, h._gen);
  t->rotateMode = mode;
  t->to = Vec4(toEuler, 0.f);
  // Both forms of the end are stored, and the mode picks one when the value is written.
  t->qTo = eulerToQuat(toEuler);
  return h;
}

Tween Tweens::rotateLocal(Node& node, const Vec3& toEuler, float duration, RotateMode mode) {
  Tween h = handle(newTween(Kind::RotateLocal, duration, &node, &node, nullptr));
  TweenData* t = data(h._slot, h._gen);
  t->rotateMode = mode;
  t->to = Vec4(toEuler, 0.f);
  t->qTo = eulerToQuat(toEuler);
  return h;
}

Tween Tweens::scale(Node& node, const Vec3& to, float duration) {
  Tween h = handle(newTween(Kind::Scale, duration, &node, &node, nullptr));
  data(h._slot, h._gen)->to = Vec4(to, 0.f);
  return h;
}

namespace {
// Common part of the three shakes. The limits keep vibrato at 1 or more and randomness between 0
// and 180 degrees.
uint32_t shake(Kind kind, Node& node, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  const uint32_t slot = newTween(kind, duration, &node, &node, nullptr);
  TweenData* t = &at(slot);
  t->strength = strength;
  t->vibrato = std::max(1, vibrato);
  t->randomness = std::clamp(randomness, 0.f, 180.f);
  t->fadeOut = fadeOut;
  return slot;
}
}  // namespace

Tween Tweens::shakePosition(Node& node, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return handle(shake(Kind::ShakePosition, node, duration, strength, vibrato, randomness, fadeOut));
}
Tween Tweens::shakeRotation(Node& node, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return handle(shake(Kind::ShakeRotation, node, duration, strength, vibrato, randomness, fadeOut));
}
Tween Tweens::shakeScale(Node& node, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return handle(shake(Kind::ShakeScale, node, duration, strength, vibrato, randomness, fadeOut));
}

// Has no node of its own: the owner only sets the lifetime. Without one, the caller has to kill
// the tween before whatever get and set refer to goes away.
Tween Tweens::floatTo(const void* target, Node* owner, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration) {
  Tween h = handle(newTween(Kind::Float, duration, target, nullptr, owner));
  TweenData* t = data(h._slot, h._gen);
  t->getF = std::move(get);
  t->setF = std::move(set);
  t->to = Vec4(to);
  return h;
}

Tween Tweens::vec4To(const void* target, Node* owner, std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
                     float duration) {
  Tween h = handle(newTween(Kind::Vec4Value, duration, target, nullptr, owner));
  TweenData* t = data(h._slot, h._gen);
  t->get4 = std::move(get);
  t->set4 = std::move(set);
  t->to = to;
  return h;
}

// The start value is given here, so nothing is read later. It has neither target nor owner until
// setTarget or setOwner adds one.
Tween Tweens::value(float from, float to, float duration, std::function<void(float)> onValue) {
  Tween h = handle(newTween(Kind::Value, duration, nullptr, nullptr, nullptr));
  TweenData* t = data(h._slot, h._gen);
  t->from = Vec4(from);
  t->to = Vec4(to);
  t->setF = std::move(onValue);
  return h;
}

Tween Tweens::intValue(int from, int to, float duration, std::function<void(int)> onValue) {
  Tween h = handle(newTween(Kind::IntValue, duration, nullptr, nullptr, nullptr));
  TweenData* t = data(h._slot, h._gen);
  // Held as floats, which are exact for whole numbers up to 16777216.
  t->from = Vec4(static_cast<float>(from));
  t->to = Vec4(static_cast<float>(to));
  t->setI = std::move(onValue);
  return h;
}

// Plays on scaled time unless setUnscaled is called, so it cannot lift the time scale from 0
// without it.
Tween Tweens::timeScale(float to, float duration) {
  Tween h = handle(newTween(Kind::TimeScale, duration, kTimeScaleTarget, nullptr, nullptr));
  data(h._slot, h._gen)->to = Vec4(to);
  return h;
}

// The wait is the duration, so onComplete fires when it is over and a sequence reserves that time
// for it.
Tween Tweens::delay(float seconds) {
  Tween h = handle(newTween(Kind::Delay, seconds, nullptr, nullptr, nullptr));
  data(h._slot, h._gen)->ease = Ease::Linear;
  return h;
}

// The count begins at the frame of creation.
Tween Tweens::delayFrames(int frames) {
  Tween h = handle(newTween(Kind::DelayFrames, 0.f, nullptr, nullptr, nullptr));
  data(h._slot, h._gen)->frames = std::max(0, frames);
  return h;
}

Sequence Tweens::sequence() {
  const uint32_t slot = newTween(Kind::Sequence, 0.f, nullptr, nullptr, nullptr);
  return Sequence(slot, at(slot).gen);
}

// ---- control

int Tweens::killTarget(const void* target, bool complete) {
  // Many tweens carry a null target, so null must not match them.
  if (!target) return 0;
  Manager& m = mgr();
  int n = 0;
  const size_t count = m.active.size();
  // Tweens created by callbacks lie beyond count and are spared; the second test covers a callback
  // that shrinks the list.
  for (size_t i = 0; i < count && i < m.active.size(); ++i) {
    TweenData& t = at(m.active[i]);
    if (!t.alive || t.inSequence || !holdsTarget(t, target)) continue;
    ++n;
    if (complete)
      completeNow(t);
    else
      finish(t);
  }
  return n;
}

void Tweens::killOwner(const Node* node) {
  Manager& m = mgr();
  for (size_t i = 0; i < m.active.size(); ++i) {
    TweenData& t = at(m.active[i]);
    if (!t.alive || t.inSequence || !holdsOwner(t, node)) continue;
    // The node is going away: no callback may touch it.
    t.onComplete = nullptr;
    t.onKill = nullptr;
    finish(t);
  }
}

int Tweens::killAll(bool complete) {
  Manager& m = mgr();
  int n = 0;
  const size_t count = m.active.size();
  // Same bounds as in killTarget: new tweens made by callbacks survive.
  for (size_t i = 0; i < count && i < m.active.size(); ++i) {
    TweenData& t = at(m.active[i]);
    if (!t.alive || t.inSequence) continue;
    ++n;
    if (complete)
      completeNow(t);
    else
      finish(t);
  }
  return n;
}

// Adds the links to a whole subtree in advance, so creating a tween on one of its nodes later adds
// no component.
void Tweens::prepareTargets(Node& root) { ensureLinks(root); }

int Tweens::activeCount() {
  int n = 0;
  for (uint32_t slot : mgr().active) {
    const TweenData& t = at(slot);
    // An adopted child can still be listed until the next compaction, so it is excluded here; a
    // sequence counts as one.
    if (t.alive && !t.inSequence) ++n;
  }
  return n;
}

int Tweens::countTarget(const void* target) {
  int n = 0;
  for (uint32_t slot : mgr().active) {
    const TweenData& t = at(slot);
    if (t.alive && !t.inSequence && holdsTarget(t, target)) ++n;
  }
  return n;
}

void Tweens::update(float deltaTime, float unscaledDeltaTime) {
  Manager& m = mgr();
  // Releases what was killed since the last update. An update called from inside a callback must
  // leave the list alone.
  if (m.needsCompact && m.updating == 0) m.compact();
  ++m.updating;
  // Tweens created during this walk are appended and wait for the next update.
  const size_t count = m.active.size();
  for (size_t i = 0; i < count; ++i) {
    TweenData& t = at(m.active[i]);
    // Checked as the walk reaches each tween, since a callback earlier in it may have killed,
    // paused or adopted this one.
    if (!t.alive || t.paused || t.inSequence) continue;
    stepTween(t, t.unscaled ? unscaledDeltaTime : deltaTime);
  }
  --m.updating;
  if (m.needsCompact && m.updating == 0) m.compact();
}

void Tweens::install(Engine& engine) {
  engine.addHook(Phase::Tween, [] { Tweens::update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// Drops the tweens without running onComplete or onKill, then fills the pool again. Slot 0 stays
// in place, so prepare starts at slot 1.
void Tweens::reset() {
  Manager& m = mgr();
  for (uint32_t slot : m.active) {
    TweenData& t = at(slot);
    t.alive = false;
  }
  m.active.clear();
  m.freeSlots.clear();
  m.slots.resize(1);
  m.needsCompact = false;
  m.prepare();
}

}  // namespace engine
