// AnimatorGraph: an authored animation state machine (content/Animators/NAME.json), shared
// by every Animator that runs it. States, parameters (trigger, bool, int, float) and
// transitions from one state or from any state, on conditions and/or on exit time.
//
// {
//   "defaultState": "Idle",
//   "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
//   "states": [{"name": "Idle", "duration": 2.0, "loop": true, "speed": 1, "speedParam": "Speed",
//               "clip": "rifle_idle", "events": [{"time": 0.5, "operation": "AniStep", "int": 1}]}],
//   "transitions": [{"from": "Any", "to": "Fire", "conditions": [{"param": "Fire"}]},
//                   {"from": "Fire", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
//                   {"from": "Idle", "to": "Walk", "conditions": [{"param": "Speed", "op": "greater", "value": 0.1}]}]
// }
// Condition ops: "if" (bool/trigger set; the default), "ifNot", "greater", "less", "equals",
// "notEqual". "exitTime" is in normalised state time (1 = the end of one play).
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct AnimParam {
  enum class Type { Trigger, Bool, Int, Float };
  std::string name;
  Type type = Type::Trigger;
  float defaultValue = 0.f;
};

struct AnimEvent {
  float time = 0.f;  // seconds into the state
  std::string operation;
  int intArg = 0;
};

struct AnimState {
  std::string name;
  float duration = 0.f;  // seconds of one play; 0: the state has no timeline
  bool loop = false;
  float speed = 1.f;
  int speedParam = -1;  // float parameter multiplying the speed, or -1
  std::string clip;     // joint clip played while in the state (may be empty)
  std::vector<AnimEvent> events;
};

struct AnimCondition {
  enum class Op { If, IfNot, Greater, Less, Equals, NotEqual };
  int param = -1;
  Op op = Op::If;
  float threshold = 0.f;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.f;  // cross-fade seconds (pose blending only; the logical switch is instant)
  bool canTransitionToSelf = true;
};

class AnimatorGraph {
 public:
  // Parses a graph from JSON text; throws std::runtime_error naming `source` and the problem.
  static std::shared_ptr<const AnimatorGraph> parse(const std::string& jsonText, const std::string& source);
  // Loads (once, then cached) a graph file; throws std::runtime_error when missing or bad.
  static std::shared_ptr<const AnimatorGraph> load(const std::string& path);

  const std::string& source() const { return _source; }
  int defaultState() const { return _defaultState; }
  int stateIndex(const std::string& name) const;  // -1 when absent
  int paramIndex(const std::string& name) const;  // -1 when absent
  const std::vector<AnimState>& states() const { return _states; }
  const std::vector<AnimParam>& params() const { return _params; }
  const std::vector<AnimTransition>& transitions() const { return _transitions; }

 private:
  std::string _source;
  int _defaultState = 0;
  std::vector<AnimState> _states;
  std::vector<AnimParam> _params;
  std::vector<AnimTransition> _transitions;  // any-state transitions first, then by source state
};

}  // namespace engine
