/*
 * Plays a state machine over an AnimatorGraph for each Animator: parameters drive transitions,
 * time drives events, and handlers bound to a state hear of its enter, exit, update and move.
 * Enabled animators sit in one global list that updateAll walks, ticking those not marked manual.
 * A tick does one of three things: enters the default state after a reset, takes one transition,
 * or advances time, fires the events passed and runs the handlers. The graph is shared and
 * read-only here, while values, triggers, handlers and state time belong to each animator.
 * setGraph must come before bindHandler, since it drops the handlers bound so far.
 */
#include "engine/anim/Animator.h"

#include <cassert>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/app/Time.h"

namespace engine {
namespace {
// Made with the program (not at first use, which is inside the first frame: registering its
// destructor then would allocate in a frame). Animators only exist once the game runs.
// Room for every figure, gun and effect of a battle animating at once, made at start-up.
std::vector<Animator*> g_liveAnimators = [] {
  std::vector<Animator*> v;
  v.reserve(512);
  return v;
}();
std::vector<Animator*>& liveAnimators() { return g_liveAnimators; }
// currentStateName returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
}  // namespace

void Animator::setGraph(std::shared_ptr<const AnimatorGraph> graph) {
  _graph = std::move(graph);
  _handlers.clear();
  _handlers.resize(_graph ? _graph->states().size() : 0);
  _values.assign(_graph ? _graph->params().size() : 0, 0.f);
  _triggers.assign(_values.size(), 0);
  reset();
}

void Animator::bindHandler(const std::string& state, std::unique_ptr<AnimatorStateHandler> handler) {
  const int idx = _graph ? _graph->stateIndex(state) : -1;
  assert(idx >= 0 && "bindHandler: no such state in the graph");
  // With asserts compiled out, an unknown state is logged and the handler is destroyed on return.
  if (idx < 0) {
    Log::error("Anim", "no state '", state, "' in ", _graph ? _graph->source() : "(no graph)");
    return;
  }
  _handlers[idx].push_back(std::move(handler));
}

void Animator::setTrigger(int id) {
  if (id >= 0 && id < static_cast<int>(_triggers.size())) _triggers[id] = 1;
}
void Animator::resetTrigger(int id) {
  if (id >= 0 && id < static_cast<int>(_triggers.size())) _triggers[id] = 0;
}
bool Animator::isTriggerSet(int id) const { return id >= 0 && id < static_cast<int>(_triggers.size()) && _triggers[id]; }
void Animator::setValue(int id, float v) {
  if (id >= 0 && id < static_cast<int>(_values.size())) _values[id] = v;
}
// A trigger reads as 1 or 0 from its own array, so conditions treat it like a number; an id out of
// range reads 0.
float Animator::value(int id) const {
  if (id < 0 || id >= static_cast<int>(_values.size())) return 0.f;
  if (_graph->params()[id].type == AnimParam::Type::Trigger) return _triggers[id] ? 1.f : 0.f;
  return _values[id];
}

const std::string& Animator::currentStateName() const { return (_graph && _current >= 0) ? _graph->states()[_current].name : kNoState; }

// Loops are not wrapped: 5 seconds into a 2 second state gives 2.5. A state without duration
// counts as finished (1).
float Animator::normalizedTime() const {
  if (!_graph || _current < 0) return 0.f;
  const float d = _graph->states()[_current].duration;
  return d > 0.f ? _stateTime / d : 1.f;
}

// Only marks the default state for entry; the current state stays in place until the next tick.
void Animator::reset() {
  if (!_graph) return;
  for (size_t i = 0; i < _values.size(); ++i) _values[i] = _graph->params()[i].defaultValue;
  std::fill(_triggers.begin(), _triggers.end(), 0);
  _needsEnter = true;
  _stateTime = 0.f;
}

void Animator::onEnable() {
  reset();
  _liveIndex = static_cast<int>(liveAnimators().size());
  liveAnimators().push_back(this);
}

void Animator::onDisable() {
  auto& v = liveAnimators();
  if (_liveIndex >= 0 && _liveIndex < static_cast<int>(v.size()) && v[_liveIndex] == this) {
    // The last animator fills the gap, so removal needs no shifting but changes the update order:
    // A, B, C without A becomes C, B. The moved one must learn its new index or its own removal
    // would fail.
    v[_liveIndex] = v.back();
    v[_liveIndex]->_liveIndex = _liveIndex;
    v.pop_back();
  }
  _liveIndex = -1;
}

namespace {
// The copy updateAll walks. Made with the program, not at the first frame: a function-local
// static would register its destructor (an allocation) inside the first frame.
std::vector<Animator*> g_updateSnapshot = [] {  // as much room as the live list
  std::vector<Animator*> v;
  v.reserve(512);
  return v;
}();
}  // namespace

void Animator::updateAll() {
  auto& v = liveAnimators();
  // Animators may disable themselves or others while updating; walk a copy.
  std::vector<Animator*>& snapshot = g_updateSnapshot;
  snapshot.assign(v.begin(), v.end());
  for (Animator* a : snapshot) {
    // An index below 0 means an earlier animator in this pass disabled this one.
    if (a->_liveIndex < 0 || a->_manual) continue;
    a->tick(a->_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

// All conditions must hold, so an empty list passes and leaves the decision to the exit time.
// Equals and NotEqual compare floats exactly.
bool Animator::conditionsHold(const AnimTransition& t) const {
  for (const auto& c : t.conditions) {
    const float v = value(c.param);
    switch (c.op) {
      case AnimCondition::Op::If:
        if (v == 0.f) return false;
        break;
      case AnimCondition::Op::IfNot:
        if (v != 0.f) return false;
        break;
      case AnimCondition::Op::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimCondition::Op::Less:
        if (!(v < c.threshold)) return false;
        break;
      case AnimCondition::Op::Equals:
        if (v != c.threshold) return false;
        break;
      case AnimCondition::Op::NotEqual:
        if (v == c.threshold) return false;
        break;
    }
  }
  return true;
}

bool Animator::tryTransition() {
  // The order in the graph is the priority: the first transition that fits wins. A negative from
  // matches whatever state is current.
  for (const auto& t : _graph->transitions()) {
    if (t.from >= 0 && t.from != _current) continue;
    if (t.from < 0 && t.to == _current && !t.canTransitionToSelf) continue;
    if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
    if (!conditionsHold(t)) continue;
    // Only the triggers of the transition taken are used up; others stay set for a later tick.
    // Clearing them before switchTo lets a handler set one again.
    for (const auto& c : t.conditions)
      if (_graph->params()[c.param].type == AnimParam::Type::Trigger) _triggers[c.param] = 0;
    switchTo(t.to, 0.f);
    return true;
  }
  return false;
}

void Animator::switchTo(int state, float normalizedTime) {
  const int old = _current;
  if (old >= 0)
    for (size_t i = 0; i < _handlers[old].size(); ++i) _handlers[old][i]->onStateExit(*this);
  _current = state;
  const float d = _graph->states()[state].duration;
  // Starting at 0.25 of a 2 second state sets the time to 0.5, and the events before that point
  // are skipped.
  _stateTime = normalizedTime * d;
  for (size_t i = 0; i < _handlers[state].size(); ++i) _handlers[state][i]->onStateEnter(*this);
}

void Animator::play(const std::string& state, float normalizedTime) {
  const int idx = _graph ? _graph->stateIndex(state) : -1;
  if (idx < 0) {
    Log::warn("Anim", "play: no state '", state, "'");
    return;
  }
  // Cancels a pending entry, or the next tick would replace this state with the default one.
  _needsEnter = false;
  switchTo(idx, normalizedTime);
}

void Animator::fireEvents(float from, float to) {
  const AnimState& st = _graph->states()[_current];
  if (st.events.empty() || to <= from) return;
  const int startState = _current;
  auto fireRange = [&](float a, float b) {  // events with a < time <= b (a time of 0 fires at the start)
    for (const auto& e : st.events) {
      const bool hit = (e.time > a && e.time <= b) || (a == 0.f && e.time == 0.f && b > 0.f);
      if (!hit) continue;
      for (auto& l : _listeners) l(e.operation, e.intArg);
      if (_current != startState) return false;  // an event changed the state
    }
    return true;
  };
  if (!st.loop || st.duration <= 0.f) {
    fireRange(from, std::min(to, st.duration > 0.f ? st.duration : to));
    return;
  }
  // Looping: walk each loop crossed, once per event per loop.
  float a = from;
  // With a duration of 2, going from 1.5 to 4.5 checks 1.5 to 2, then 0 to 2, then 0 to 0.5, each
  // relative to its loop's start.
  while (a < to) {
    const float loopStart = std::floor(a / st.duration) * st.duration;
    const float loopEnd = loopStart + st.duration;
    const float b = std::min(to, loopEnd);
    const float la = a - loopStart;
    if (!fireRange(la == 0.f && a > 0.f ? -1e-9f : la, b - loopStart)) return;
    a = b;
  }
}

void Animator::advance(float dt) {
  const AnimState& st = _graph->states()[_current];
  float speed = _speed * st.speed;
  if (st.speedParam >= 0) speed *= _values[st.speedParam];
  const float step = dt * speed;
  // A zero or negative speed holds the state where it is; time does not run backwards.
  if (step <= 0.f) return;
  const float before = _stateTime;
  _stateTime += step;
  fireEvents(before, _stateTime);
}

void Animator::tick(float dt) {
  if (!_graph) return;
  if (_needsEnter) {
    _needsEnter = false;
    // With no current state, switchTo calls no exit handlers for the state left behind by the
    // reset.
    _current = -1;
    switchTo(_graph->defaultState(), 0.f);
    return;
  }
  if (tryTransition()) return;
  advance(dt);
  // Read after advance, because an event may have changed the state. If a handler changes it, both
  // loops stop and the new state's handlers wait for the next tick.
  const int state = _current;
  for (size_t i = 0; i < _handlers[state].size() && _current == state; ++i) _handlers[state][i]->onStateUpdate(*this);
  for (size_t i = 0; i < _handlers[state].size() && _current == state; ++i) _handlers[state][i]->onStateMove(*this);
}

}  // namespace engine
