/*
 * Turns the JSON text of an animator graph into an immutable AnimatorGraph in which states and
 * parameters are referred to by index. parse reads parameters, then states, then the default
 * state, then transitions, because each later section looks up names in the earlier ones. A name
 * that cannot be resolved throws, so a half-built graph is not returned. load puts a process-wide
 * cache keyed by path in front of parse, so callers that ask for the same path share one graph.
 */
#include "engine/anim/AnimatorGraph.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/JsonFile.h"

namespace engine {
namespace {
[[noreturn]] void fail(const std::string& source, const std::string& what) { throw std::runtime_error(source + ": " + what); }
}  // namespace

// The result is the position in states(), and transitions store the same number, so the order of
// _states must not change once they are resolved. parse also calls this on the partly filled list,
// where -1 means the name is still free.
int AnimatorGraph::stateIndex(const std::string& name) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorGraph::paramIndex(const std::string& name) const {
  for (size_t i = 0; i < _params.size(); ++i)
    if (_params[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimatorGraph> AnimatorGraph::parse(const std::string& text, const std::string& source) {
  std::string problem;
  auto parsed = JsonFile::parse(text, problem);
  if (!parsed) fail(source, problem);
  const nlohmann::json& j = *parsed;
  if (!j.is_object()) fail(source, "not a JSON object");
  // Filled through a non-const pointer here and returned as pointer to const, so sharers cannot
  // change it.
  auto g = std::make_shared<AnimatorGraph>();
  g->_source = source;
  try {
    for (auto& p : j.value("parameters", nlohmann::json::array())) {
      AnimParam ap;
      ap.name = p.at("name").get<std::string>();
      const std::string type = p.value("type", "trigger");
      if (type == "trigger")
        ap.type = AnimParam::Type::Trigger;
      else if (type == "bool")
        ap.type = AnimParam::Type::Bool;
      else if (type == "int")
        ap.type = AnimParam::Type::Int;
      else if (type == "float")
        ap.type = AnimParam::Type::Float;
      else
        fail(source, "parameter '" + ap.name + "' has unknown type '" + type + "'");
      if (p.contains("default")) {
        const auto& d = p["default"];
        // Parameters of the four types share one float, so a default of true becomes 1 and 7
        // becomes 7.0. A string has no such conversion; it throws and ends in the catch below.
        ap.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.f : 0.f) : d.get<float>();
      }
      // paramIndex returns the first match, so a second parameter of the same name could not be
      // reached by name.
      if (g->paramIndex(ap.name) >= 0) fail(source, "parameter '" + ap.name + "' declared twice");
      g->_params.push_back(std::move(ap));
    }
    for (auto& s : j.at("states")) {
      AnimState st;
      st.name = s.at("name").get<std::string>();
      st.duration = s.value("duration", 0.f);
      st.loop = s.value("loop", false);
      st.speed = s.value("speed", 1.f);
      st.clip = s.value("clip", "");
      if (s.contains("speedParam")) {
        // s is const here, and operator[] on a const object needs an existing key, hence the
        // contains test first.
        st.speedParam = g->paramIndex(s["speedParam"].get<std::string>());
        if (st.speedParam < 0) fail(source, "state '" + st.name + "' names an unknown speed parameter");
      }
      for (auto& e : s.value("events", nlohmann::json::array()))
        st.events.push_back({e.at("time").get<float>(), e.at("operation").get<std::string>(), e.value("int", 0)});
      if (g->stateIndex(st.name) >= 0) fail(source, "state '" + st.name + "' declared twice");
      g->_states.push_back(std::move(st));
    }
    // Must come before the next line, where front() on an empty vector would be undefined.
    if (g->_states.empty()) fail(source, "no states");
    // Without "defaultState" the first state listed is used, which gives index 0.
    const std::string def = j.value("defaultState", g->_states.front().name);
    g->_defaultState = g->stateIndex(def);
    if (g->_defaultState < 0) fail(source, "default state '" + def + "' is not a state");

    // Two lists put any-state transitions ahead of the rest while file order is kept inside each.
    // Idle to Walk, Any to Fire, Walk to Idle in the file is stored as Any to Fire, Idle to Walk,
    // Walk to Idle.
    std::vector<AnimTransition> anyFirst, fromStates;
    for (auto& t : j.value("transitions", nlohmann::json::array())) {
      AnimTransition tr;
      const std::string from = t.value("from", "Any");
      const std::string to = t.at("to").get<std::string>();
      tr.from = from == "Any" ? -1 : g->stateIndex(from);
      // -1 means both "any state" and "not found", so the name has to be tested along with the
      // index.
      if (from != "Any" && tr.from < 0) fail(source, "transition from unknown state '" + from + "'");
      tr.to = g->stateIndex(to);
      if (tr.to < 0) fail(source, "transition to unknown state '" + to + "'");
      // The presence of the key decides, not its value: "exitTime": 0 still counts as an exit
      // time, while the 1 read on the next line for an absent key does not.
      tr.hasExitTime = t.contains("exitTime");
      tr.exitTime = t.value("exitTime", 1.f);
      tr.duration = t.value("duration", 0.f);
      tr.canTransitionToSelf = t.value("canTransitionToSelf", true);
      for (auto& c : t.value("conditions", nlohmann::json::array())) {
        AnimCondition ac;
        const std::string pn = c.at("param").get<std::string>();
        ac.param = g->paramIndex(pn);
        if (ac.param < 0) fail(source, "condition on unknown parameter '" + pn + "'");
        const std::string op = c.value("op", "if");
        if (op == "if")
          ac.op = AnimCondition::Op::If;
        else if (op == "ifNot")
          ac.op = AnimCondition::Op::IfNot;
        else if (op == "greater")
          ac.op = AnimCondition::Op::Greater;
        else if (op == "less")
          ac.op = AnimCondition::Op::Less;
        else if (op == "equals")
          ac.op = AnimCondition::Op::Equals;
        else if (op == "notEqual")
          ac.op = AnimCondition::Op::NotEqual;
        else
          fail(source, "unknown condition op '" + op + "'");
        if (c.contains("value")) {
          const auto& v = c["value"];
          ac.threshold = v.is_boolean() ? (v.get<bool>() ? 1.f : 0.f) : v.get<float>();
        }
        tr.conditions.push_back(ac);
      }
      // A transition needs something to wait for. One with only "from" and "to" is refused; adding
      // "exitTime" or one condition makes it acceptable.
      if (tr.conditions.empty() && !tr.hasExitTime) fail(source, "transition to '" + to + "' has neither conditions nor exit time");
      (tr.from < 0 ? anyFirst : fromStates).push_back(std::move(tr));
    }
    g->_transitions = std::move(anyFirst);
    g->_transitions.insert(g->_transitions.end(), fromStates.begin(), fromStates.end());
  } catch (const nlohmann::json::exception& e) {
    // Missing keys and wrong types reported by the JSON library become a runtime_error that names
    // the source. Errors thrown by fail inside the try are not of the caught type, so they pass
    // through with their own text.
    fail(source, e.what());
  }
  return g;
}

std::shared_ptr<const AnimatorGraph> AnimatorGraph::load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const AnimatorGraph>> cache;
  static std::mutex mutex;
  // Held through reading and parsing, so two threads asking for the same path get the same object
  // and the second waits rather than parsing again.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string problem;
  auto text = AtomicFile::readText(path, &problem, JsonFile::kMaxBytes);
  if (!text) throw std::runtime_error(path + ": cannot read the animator graph (" + problem + ")");
  auto g = parse(*text, path);
  // Reached only on success: a failed read or parse throws earlier and caches nothing, so a later
  // call tries the file again. The cached pointer keeps the graph alive after its users drop it.
  cache[path] = g;
  return g;
}

}  // namespace engine
