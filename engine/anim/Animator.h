// Animator: runs an AnimatorGraph on a node. Each update takes at most one transition
// (the exit callbacks of the old state run, then the enter callbacks of the new one), or
// else advances the current state's time, fires its events and calls its update callbacks.
// A trigger set inside a callback is therefore seen at a later update, never inside the call.
// Every enable resets the machine: parameters to defaults, no pending trigger, and the
// default state entered again at the next update.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;

// Game code attached to a state by name; one instance per state per animator, kept for
// the animator's whole life (across disables and resets).
class AnimatorStateHandler {
 public:
  virtual ~AnimatorStateHandler() = default;
  virtual void onStateEnter(Animator& animator) { (void)animator; }
  virtual void onStateUpdate(Animator& animator) { (void)animator; }
  virtual void onStateExit(Animator& animator) { (void)animator; }
  // After the state's time advanced in an update (root-motion style work).
  virtual void onStateMove(Animator& animator) { (void)animator; }
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorGraph> graph) { setGraph(std::move(graph)); }
  const char* typeName() const override { return "Animator"; }

  void setGraph(std::shared_ptr<const AnimatorGraph> graph);
  const AnimatorGraph* graph() const { return _graph.get(); }
  // Attaches a handler to the state of that name (asserts the state exists).
  void bindHandler(const std::string& state, std::unique_ptr<AnimatorStateHandler> handler);

  // Parameters by id (AnimatorGraph::paramIndex) or by name; unknown names are ignored.
  int paramId(const std::string& name) const { return _graph ? _graph->paramIndex(name) : -1; }
  void setTrigger(int id);
  void resetTrigger(int id);
  bool isTriggerSet(int id) const;
  void setBool(int id, bool v) { setValue(id, v ? 1.f : 0.f); }
  void setInt(int id, int v) { setValue(id, static_cast<float>(v)); }
  void setFloat(int id, float v) { setValue(id, v); }
  bool getBool(int id) const { return value(id) != 0.f; }
  int getInt(int id) const { return static_cast<int>(value(id)); }
  float getFloat(int id) const { return value(id); }
  void setTrigger(const std::string& name) { setTrigger(paramId(name)); }
  void resetTrigger(const std::string& name) { resetTrigger(paramId(name)); }
  void setBool(const std::string& name, bool v) { setBool(paramId(name), v); }
  void setInt(const std::string& name, int v) { setInt(paramId(name), v); }
  void setFloat(const std::string& name, float v) { setFloat(paramId(name), v); }

  // Playback speed multiplier of the whole machine.
  void setSpeed(float speed) { _speed = speed; }
  float speed() const { return _speed; }
  // Runs on real time instead of scaled game time (the game flow must move while paused).
  void setUnscaledTime(bool unscaled) { _unscaled = unscaled; }
  // Updated by its owner calling tick() instead of in the Animation phase.
  void setManualUpdate(bool manual) { _manual = manual; }

  // Jumps to a state now (exit then enter callbacks), at a normalised time.
  void play(const std::string& state, float normalizedTime = 0.f);
  // Back to defaults: parameters, no triggers, default state entered at the next update.
  void reset();

  int currentState() const { return _current; }
  const std::string& currentStateName() const;
  bool isInState(const std::string& name) const { return _current >= 0 && currentStateName() == name; }
  // Seconds spent in the current state (scaled by speed) and the same over its duration.
  float stateTime() const { return _stateTime; }
  float normalizedTime() const;

  // Receives the named operations of state events (operation, int argument).
  using EventListener = std::function<void(const std::string& operation, int arg)>;
  void addEventListener(EventListener listener) { _listeners.push_back(std::move(listener)); }

  // One update with the given time step (tests call it; the engine calls updateAll).
  void tick(float dt);
  // Updates every live animator (engine's Animation phase).
  static void updateAll();

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  void setValue(int id, float v);
  float value(int id) const;
  bool conditionsHold(const AnimTransition& t) const;
  bool tryTransition();
  void switchTo(int state, float normalizedTime);
  void advance(float dt);
  void fireEvents(float from, float to);

  std::shared_ptr<const AnimatorGraph> _graph;
  std::vector<float> _values;
  std::vector<char> _triggers;
  std::vector<std::vector<std::unique_ptr<AnimatorStateHandler>>> _handlers;  // by state index
  std::vector<EventListener> _listeners;
  int _current = -1;
  bool _needsEnter = true;
  float _stateTime = 0.f;
  float _speed = 1.f;
  bool _unscaled = false;
  bool _manual = false;
  int _liveIndex = -1;
};

}  // namespace engine
