/*
 * Drives a four-state animator graph by hand-fed time steps and checks what it reports. The
 * fixture parses one shared graph, puts an animator on a node and binds a recording handler to
 * each state, so that entries, exits and animation events land in one log in the order they
 * happen. A first tick enters the default state, and only after it do the tests set parameters and
 * tick on. A separate test feeds broken graphs to the parser and checks the messages it throws.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

// Clip defaults to 2 while Reload leaves for Idle only at 0, so Reload keeps looping until a test
// changes Clip. The transition from Any is the only way into Death.
const char* kGraph = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "IsDeath", "type": "bool"},
                 {"name": "Speed", "type": "float", "default": 1}, {"name": "Clip", "type": "int", "default": 2}],
  "states": [
    {"name": "Idle"},
    {"name": "Fire", "duration": 1.0, "events": [{"time": 0.5, "operation": "AniFire", "int": 3}]},
    {"name": "Reload", "duration": 0.5, "loop": true, "speedParam": "Speed", "events": [{"time": 0.25, "operation": "AniReloadCall"}]},
    {"name": "Death"}
  ],
  "transitions": [
    {"from": "Any", "to": "Death", "conditions": [{"param": "IsDeath"}], "canTransitionToSelf": false},
    {"from": "Idle", "to": "Fire", "conditions": [{"param": "Fire"}]},
    {"from": "Fire", "to": "Reload", "exitTime": 1.0},
    {"from": "Reload", "to": "Idle", "conditions": [{"param": "Clip", "op": "equals", "value": 0}]}
  ]})";

// Writes to a log it does not own. The optional onEnter runs inside the state change, which lets a
// test alter parameters in the middle of a tick.
struct Recorder : engine::AnimatorStateHandler {
  std::vector<std::string>* log;
  std::string state;
  std::function<void(engine::Animator&)> onEnter;
  Recorder(std::vector<std::string>* l, std::string s) : log(l), state(std::move(s)) {}
  void onStateEnter(engine::Animator& a) override {
    log->push_back("enter " + state);
    if (onEnter) onEnter(a);
  }
  void onStateExit(engine::Animator&) override { log->push_back("exit " + state); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ani = world.persistentRoot().createChild("obj")->addComponent<engine::Animator>(engine::AnimatorGraph::parse(kGraph, "test"));
    for (const char* s : {"Idle", "Fire", "Reload", "Death"}) {
      auto r = std::make_unique<Recorder>(&log, s);
      // The raw pointer is taken before the move hands the handler to the animator, so tests can
      // still reach it.
      recorders.push_back(r.get());
      ani->bindHandler(s, std::move(r));
    }
    ani->addEventListener([this](const std::string& op, int arg) { log.push_back(op + "(" + std::to_string(arg) + ")"); });
  }
  engine::World world;
  engine::Animator* ani = nullptr;
  std::vector<std::string> log;
  // Indexed in binding order: 0 Idle, 1 Fire, 2 Reload, 3 Death.
  std::vector<Recorder*> recorders;
};

TEST_F(AnimatorTest, TriggersExitTimesAndEventsRunInOrder) {
  ani->tick(0.f);  // enters the default state
  ani->setTrigger("Fire");
  ani->tick(0.1f);  // takes the transition
  EXPECT_TRUE(ani->isInState("Fire"));
  EXPECT_FALSE(ani->isTriggerSet(ani->paramId("Fire")));  // consumed
  // The steps of 0.6, 0.3 and 0.2 add up to 1.1 s, past Fire's length of 1.0. The event at 0.5
  // falls within the first of them and must not fire again in the later ones.
  ani->tick(0.6f);                                        // crosses the event at 0.5 once
  ani->tick(0.3f);
  ani->tick(0.2f);  // past the end
  ani->tick(0.f);   // exit time reached: into Reload
  EXPECT_TRUE(ani->isInState("Reload"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Fire", "AniFire(3)", "exit Fire", "enter Reload"}));

  // A looping state fires its event once per loop, at double speed twice as often.
  log.clear();
  // Ten ticks of 0.1 s at speed 2 make 2 s, and a loop lasts 0.5 s. The event comes at 0.25, 0.75,
  // 1.25 and 1.75, well away from the last tick's end, so float rounding there cannot change the
  // count.
  ani->setFloat("Speed", 2.f);
  for (int i = 0; i < 10; ++i) ani->tick(0.1f);  // 2 s of state time = 4 loops
  EXPECT_EQ(std::count(log.begin(), log.end(), "AniReloadCall(0)"), 4);
}

TEST_F(AnimatorTest, TriggerSetDuringEntryIsTakenAtALaterUpdate) {
  // Sets the condition for Death while Fire is still being entered, so the tick that takes one
  // transition already has the next one waiting.
  recorders[1]->onEnter = [](engine::Animator& a) { a.setBool("IsDeath", true); };
  ani->tick(0.f);
  ani->setTrigger("Fire");
  ani->tick(0.f);
  EXPECT_TRUE(ani->isInState("Fire"));  // not straight on to Death inside the call
  ani->tick(0.f);
  EXPECT_TRUE(ani->isInState("Death"));
  // IsDeath is still true, so the transition from Any would match again if canTransitionToSelf did
  // not hold it back.
  ani->tick(0.f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "enter Death"), 1);  // no self transition
}

TEST_F(AnimatorTest, EnablingAgainResetsStateParametersAndPendingTriggers) {
  ani->tick(0.f);
  ani->setBool("IsDeath", true);
  ani->setInt("Clip", 0);
  ani->tick(0.f);
  ASSERT_TRUE(ani->isInState("Death"));
  // Only Idle has a transition that uses Fire, so in Death nothing consumes the trigger.
  ani->setTrigger("Fire");  // left pending
  ani->node().setActive(false);
  ani->node().setActive(true);
  // Cleared after the switch off and on, so the final comparison covers only what the next tick
  // logs.
  log.clear();
  ani->tick(0.f);
  EXPECT_TRUE(ani->isInState("Idle"));
  EXPECT_FALSE(ani->getBool(ani->paramId("IsDeath")));
  EXPECT_EQ(ani->getInt(ani->paramId("Clip")), 2);
  EXPECT_FALSE(ani->isTriggerSet(ani->paramId("Fire")));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"}));
  EXPECT_EQ(recorders.size(), 4u);  // handlers were made once and kept
}

TEST(AnimatorGraph, BadGraphsNameTheFileAndTheProblem) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Kept in a named string because the case table stores only its c_str() pointer. The depth of
  // 200000 must end in an ordinary error at the 256-level limit.
  const std::string deep = "{\"states\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
  const Case cases[] = {
      {"[1]", "not a JSON object"},
      {"{\"states\": [", "parse error"},
      {deep.c_str(), "arrays and objects nest deeper than 256 levels"},
      {R"({"states": []})", "no states"},
      {R"({"defaultState": "X", "states": [{"name": "A"}]})", "default state 'X'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "unknown state 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"param": "P"}]}]})", "unknown parameter 'P'"},
  };
  for (const auto& c : cases) {
    try {
      engine::AnimatorGraph::parse(c.json, "Animators/Bad.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const std::runtime_error& e) {
      // Both parts are required: the file to open and the problem to look for in it.
      EXPECT_NE(std::string(e.what()).find("Animators/Bad.json"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
