// The pools' lifecycle: loading one instance per frame, screens first, reuse, preloading,
// logical parents and returns.
#include "game/pool/PoolManagerBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/BattleEvents.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PrefabPool.h"
#include "game/pool/PrefabObj.h"
#include "game/pool/PrefabObject.h"
#include "tests/game/pool/PoolTestWorld.h"

namespace {

// Global, because the probes and the callbacks write to it without knowing the test. Every fixture
// SetUp clears it, and the expected lines count frames from F0, so the frame counter must start at
// 0 with each test's world.
std::vector<std::string> g_trace;
int g_nextProbe = 0;

// Writes lines such as "F1 #1 awake": the frame, then the text. The frame number lets a plain
// comparison of strings check timing as well as order.
void trace(const std::string& line) { g_trace.push_back("F" + std::to_string(engine::Time::frameCount()) + " " + line); }

// A pooled object that writes every lifecycle step to the trace and registers one bus handler.
class PoolProbe : public PrefabObject {
 public:
  // Numbers the probes in the order they are built, so the first is #1. An id that comes up again
  // in a trace means that the instance was reused.
  PoolProbe() : id(++g_nextProbe) {}
  const char* typeName() const override { return "PoolProbe"; }
  int id;
  int updates = 0;
  std::string who() const { return "#" + std::to_string(id); }
  void OnSync() { trace(who() + " heard"); }

 protected:
  void PrefabAwake() override { trace(who() + " awake"); }
  void PrefabEnable() override { trace(who() + " enable"); }
  // Runs with each use, and the return takes the handler off again, so a parked probe hears
  // nothing.
  void PrefabEvent() override { AddEvent<EGameEvent::SyncCoin, &PoolProbe::OnSync>(this); }
  void PrefabDisable() override { trace(who() + " disable"); }
  // Counted and not traced, since a line per frame would swamp the expected traces.
  void PrefabUpdate() override { ++updates; }
};

PoolProbe* probe(GamePrefabObject* gp) { return gp ? dynamic_cast<PoolProbe*>(gp->PrefabBase) : nullptr; }

// One scripted scenario of the table below.
struct Script;
// Script is only declared at this point: it holds a reference to the fixture, which is itself
// parameterised by this type. A reference in the signature needs no more than that.
struct EdgeCase {
  const char* name;
  std::function<void(Script&)> run;
  std::vector<std::string> expected;  // the trace
};

class PoolEdgeCases : public PoolTestWorld, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  void SetUp() override {
    // The world must exist before anything else is set up in it.
    PoolTestWorld::SetUp();
    // Makes the component known by its type name before the first template that uses it is loaded.
    engine::ComponentRegistry::addSimple<PoolProbe>("PoolProbe");
    g_trace.clear();
    g_nextProbe = 0;
  }
};

// The vocabulary of the scenarios. Each action writes its own line before it calls the pool, so
// whatever the call sets off at once follows it in the trace.
struct Script {
  PoolEdgeCases& t;
  // A use request of an item whose ready callback writes "<name> ready #id (reuse)".
  GamePrefabObject* get(const std::string& key, GamePrefabObject* logicParent = nullptr, const std::string& name = "") {
    // Tells several requests for one key apart. The callback copies the label, because it may run
    // frames later, when the arguments of this call are gone.
    const std::string label = name.empty() ? key : name;
    trace("get " + label);
    return PoolItemMsg::GetObj(key, nullptr, logicParent, nullptr, [label](PrefabObject* o) {
      auto* p = dynamic_cast<PoolProbe*>(o);
      trace(label + " ready " + (p ? p->who() : std::string("?")));
    });
  }
  GamePrefabObject* screen(const std::string& key) {
    trace("get " + key);
    // Spawned as a Ui prefab, the kind that the loader takes ahead of queued items.
    return PoolManagerBase::Spawn(key, EPrefabType::Ui, PoolItemMsg::TfRoot(), nullptr, nullptr,
                                  [key](PrefabObject* o) { trace(key + " ready " + dynamic_cast<PoolProbe*>(o)->who()); });
  }
  void ret(GamePrefabObject* gp) {
    // Needs a loaded probe, because its id is read first. A second call on a returned object is
    // allowed.
    trace("return " + probe(gp)->who());
    gp->PrefabBase->PrefabDestroy();
  }
  void preload(const std::string& key, int count) {
    trace("preload " + key + " x" + std::to_string(count));
    // The count is the number of free instances wanted, not the number to add.
    PoolItemMsg::PretreatmentItem(key, count, [key] { trace("preloaded " + key); });
  }
  // Made ahead and held (a battle's preparation): the trace shows their awakening now.
  void hold(const std::string& key, int count) {
    trace("hold " + key + " x" + std::to_string(count));
    PoolManagerBase::PrepareHeld(key, EPrefabType::Item, count);
  }
  void step(int n = 1) { t.step(n); }
  void note(const std::string& s) { trace(s); }
};

TEST_P(PoolEdgeCases, Trace) {
  Script s{*this};
  GetParam().run(s);
  // Compares the whole trace, so an extra line, a missing one or one in the wrong frame fails the
  // case.
  EXPECT_EQ(g_trace, GetParam().expected);
}

// Each row gives a test name, a script and the trace it must leave. The lambdas run only inside
// the test, when the world exists. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
const EdgeCase kCases[] = {
    {"FirstRequestIsReadyAFrameLater",
     [](Script& s) {
       // The request returns at once with nothing built. The next step builds the instance and
       // runs awake, enable and the ready callback, all in F1.
       s.get("pkTestProbe");
       s.note("after request");
       s.step();
     },
     {"F0 get pkTestProbe", "F0 after request", "F1 #1 awake", "F1 #1 enable", "F1 pkTestProbe ready #1"}},
    {"ReuseSkipsTheCreationStep",
     [](Script& s) {
       auto* a = s.get("pkTestProbe");
       s.step();
       // There is no step between the return and the next request, so the whole reuse happens in
       // F1.
       s.ret(a);
       s.get("pkTestProbe");  // ready at once, same instance, no awake
     },
     {"F0 get pkTestProbe", "F1 #1 awake", "F1 #1 enable", "F1 pkTestProbe ready #1", "F1 return #1", "F1 #1 disable", "F1 get pkTestProbe",
      "F1 #1 enable", "F1 pkTestProbe ready #1"}},
    {"TwoRequestsCreateTwoInstancesOnConsecutiveFrames",
     [](Script& s) {
       s.get("pkTestProbe", nullptr, "a");
       s.get("pkTestProbe", nullptr, "b");
       // One instance is built per frame: a in F1, b in F2. The third step shows that no further
       // one follows.
       s.step(3);
     },
     {"F0 get a", "F0 get b", "F1 #1 awake", "F1 #1 enable", "F1 a ready #1", "F2 #2 awake", "F2 #2 enable", "F2 b ready #2"}},
    {"ScreensLoadBeforeQueuedItems",
     [](Script& s) {
       s.get("pkTestProbe", nullptr, "i1");  // starts the first batch at once
       s.get("pkTestProbe", nullptr, "i2");
       s.get("pkTestProbe", nullptr, "i3");
       s.screen("pkTestScreen");
       // i1 was already under way when the screen was asked for and stays first; the screen then
       // overtakes i2 and i3. That gives i1, screen, i2, i3 in F1 to F4.
       s.step(4);
     },
     {"F0 get i1", "F0 get i2", "F0 get i3", "F0 get pkTestScreen", "F1 #1 awake", "F1 #1 enable", "F1 i1 ready #1", "F2 #2 awake",
      "F2 #2 enable", "F2 pkTestScreen ready #2", "F3 #3 awake", "F3 #3 enable", "F3 i2 ready #3", "F4 #4 awake", "F4 #4 enable",
      "F4 i3 ready #4"}},
    {"PreloadTopsUpToTheCountWhenTwoAreFree",
     [](Script& s) {
       auto* a = s.get("pkTestProbe", nullptr, "a");
       auto* b = s.get("pkTestProbe", nullptr, "b");
       s.step(2);
       s.ret(a);
       s.ret(b);
       // Two are free, so 3 - 2 = 1 is built. It is woken but not enabled, because nobody uses it
       // yet.
       s.preload("pkTestProbe", 3);  // one more
       s.step(2);
     },
     {"F0 get a", "F0 get b", "F1 #1 awake", "F1 #1 enable", "F1 a ready #1", "F2 #2 awake", "F2 #2 enable", "F2 b ready #2",
      "F2 return #1", "F2 #1 disable", "F2 return #2", "F2 #2 disable", "F2 preload pkTestProbe x3", "F3 #3 awake",
      "F3 preloaded pkTestProbe"}},
    {"PreloadWithNoneFreeCallsBackAfterTheThird",
     [](Script& s) {
       s.preload("pkTestProbe", 3);
       // One instance per frame, and a single callback when the third is there, in F3.
       s.step(3);
     },
     {"F0 preload pkTestProbe x3", "F1 #1 awake", "F2 #2 awake", "F3 #3 awake", "F3 preloaded pkTestProbe"}},
    {"PreloadWithThreeFreeCallsBackAtOnce",
     [](Script& s) {
       s.preload("pkTestProbe", 3);
       s.step(3);
       // Nothing is left to build, so the callback runs inside the call, in the same frame.
       s.preload("pkTestProbe", 3);
     },
     {"F0 preload pkTestProbe x3", "F1 #1 awake", "F2 #2 awake", "F3 #3 awake", "F3 preloaded pkTestProbe", "F3 preload pkTestProbe x3",
      "F3 preloaded pkTestProbe"}},
    {"UseOfAPreloadStillLoadingIsMadeReadyForTheUseAndDoesNotCount",
     [](Script& s) {
       s.preload("pkTestProbe", 1);
       // The request takes over the instance being loaded, so only #1 is built. It goes straight
       // into use and the preload never reports itself done, which is why there is no "preloaded"
       // line.
       s.get("pkTestProbe");  // takes the free (still loading) instance
       s.step(2);
     },
     {"F0 preload pkTestProbe x1", "F0 get pkTestProbe", "F1 #1 awake", "F1 #1 enable", "F1 pkTestProbe ready #1"}},
    {"ReturningALogicParentReturnsItsChildren",
     [](Script& s) {
       auto* parent = s.get("pkTestProbe", nullptr, "parent");
       s.get("pkTestProbe", parent, "c1");
       s.get("pkTestProbe", parent, "c2");
       s.step(3);
       // The parent is disabled first, then its children in the order they were requested. Only
       // the parent has a "return" line, because the script returned nothing else.
       s.ret(parent);
     },
     {"F0 get parent", "F0 get c1", "F0 get c2", "F1 #1 awake", "F1 #1 enable", "F1 parent ready #1", "F2 #2 awake", "F2 #2 enable",
      "F2 c1 ready #2", "F3 #3 awake", "F3 #3 enable", "F3 c2 ready #3", "F3 return #1", "F3 #1 disable", "F3 #2 disable",
      "F3 #3 disable"}},
    {"AChildReturnedAloneLeavesItsParent",
     [](Script& s) {
       auto* parent = s.get("pkTestProbe", nullptr, "parent");
       auto* child = s.get("pkTestProbe", parent, "child");
       s.step(2);
       s.ret(child);
       // The returned child has left its parent's list; were it still there, returning the parent
       // would disable #2 again.
       s.note("children " + std::to_string(parent->ChildAll().size()));
       s.ret(parent);  // the child is not returned a second time
     },
     {"F0 get parent", "F0 get child", "F1 #1 awake", "F1 #1 enable", "F1 parent ready #1", "F2 #2 awake", "F2 #2 enable",
      "F2 child ready #2", "F2 return #2", "F2 #2 disable", "F2 children 0", "F2 return #1", "F2 #1 disable"}},
    {"DoubleReturnIsHarmless",
     [](Script& s) {
       auto* a = s.get("pkTestProbe");
       s.step();
       s.ret(a);
       // Adds its own line but no second disable, and the free count stays 1. Listed twice, the
       // instance could be handed to two users.
       s.ret(a);
       s.note("free " + std::to_string(PoolManagerBase::GetPool("Prefabs/Item/pkTestProbe")->UnUseCount()));
     },
     {"F0 get pkTestProbe", "F1 #1 awake", "F1 #1 enable", "F1 pkTestProbe ready #1", "F1 return #1", "F1 #1 disable", "F1 return #1",
      "F1 free 1"}},
    {"FreeInstancesAreReusedFirstInFirstOut",
     [](Script& s) {
       auto* a = s.get("pkTestProbe", nullptr, "a");
       auto* b = s.get("pkTestProbe", nullptr, "b");
       s.step(2);
       // b is returned before a, so #2 heads the free list and is the next to be used.
       s.ret(b);
       s.ret(a);
       s.get("pkTestProbe", nullptr, "next");  // the first returned: #2
     },
     {"F0 get a", "F0 get b", "F1 #1 awake", "F1 #1 enable", "F1 a ready #1", "F2 #2 awake", "F2 #2 enable", "F2 b ready #2",
      "F2 return #2", "F2 #2 disable", "F2 return #1", "F2 #1 disable", "F2 get next", "F2 #2 enable", "F2 next ready #2"}},
    // Held instances come in the frames new ones would (TwoRequestsCreate... above), in the
    // loader's order among other loads, without being built then; past them, new ones.
    {"HeldInstancesAreHandedOverWhenNewOnesWouldBeReady",
     [](Script& s) {
       s.hold("pkTestProbe", 2);
       s.get("pkTestProbe", nullptr, "a");
       s.screen("pkTestScreen");  // screens still go first
       s.get("pkTestProbe", nullptr, "b");
       s.get("pkTestProbe", nullptr, "c");
       // Two are held, awake since F0. a gets #1 in F1, the screen is newly built as #3 in F2, b
       // gets #2 in F3 with no awake line, and c, past the hold, is built as #4 in F4.
       s.step(4);
     },
     {"F0 hold pkTestProbe x2", "F0 #1 awake", "F0 #2 awake", "F0 get a", "F0 get pkTestScreen", "F0 get b", "F0 get c", "F1 #1 enable",
      "F1 a ready #1", "F2 #3 awake", "F2 #3 enable", "F2 pkTestScreen ready #3", "F3 #2 enable", "F3 b ready #2", "F4 #4 awake",
      "F4 #4 enable", "F4 c ready #4"}},
    {"FreeInstancesServeBeforeHeldOnesAndCountTowardsTheHold",
     [](Script& s) {
       auto* a = s.get("pkTestProbe", nullptr, "a");
       s.step();
       s.ret(a);
       // One instance is free, so 2 - 1 = 1 is built. The repeated call finds one free and one
       // held, which makes 2, and builds none.
       s.hold("pkTestProbe", 2);  // one more
       s.hold("pkTestProbe", 2);  // none
       s.get("pkTestProbe", nullptr, "b");
       // The free #1 has gone to b at once, in F1. What is left is the held #2, which comes
       // through the loader a frame later.
       s.get("pkTestProbe", nullptr, "c");
       s.step();
       s.note("free " + std::to_string(PoolManagerBase::GetPool("Prefabs/Item/pkTestProbe")->UnUseCount()) + ", held " +
              std::to_string(PoolManagerBase::GetPool("Prefabs/Item/pkTestProbe")->HeldCount()));
     },
     {"F0 get a", "F1 #1 awake", "F1 #1 enable", "F1 a ready #1", "F1 return #1", "F1 #1 disable", "F1 hold pkTestProbe x2", "F1 #2 awake",
      "F1 hold pkTestProbe x2", "F1 get b", "F1 #1 enable", "F1 b ready #1", "F1 get c", "F2 #2 enable", "F2 c ready #2",
      "F2 free 0, held 0"}},
    {"AHeldInstanceReturnedIsFreeLikeAnyOther",
     [](Script& s) {
       s.hold("pkTestProbe", 1);
       auto* a = s.get("pkTestProbe", nullptr, "a");
       s.step();
       s.ret(a);
       // The first use had to wait for F1, the frame a new instance would have taken. After its
       // return #1 is an ordinary free instance and is ready within the call.
       s.get("pkTestProbe", nullptr, "b");  // at once
     },
     {"F0 hold pkTestProbe x1", "F0 #1 awake", "F0 get a", "F1 #1 enable", "F1 a ready #1", "F1 return #1", "F1 #1 disable", "F1 get b",
      "F1 #1 enable", "F1 b ready #1"}},
    {"AKeyWithNoTemplateIsReportedAndTheLoaderGoesOn",
     [](Script& s) {
       s.get("pkNoSuchTemplate");
       s.get("pkTestProbe");  // the loader goes on with the next one
       // The failed key uses up F1, so the probe comes in F2 and not in F1. The failed request
       // itself stays listed as in use, as the note shows.
       s.step(5);
       s.note("in use " + std::to_string(PoolManagerBase::GetPool("Prefabs/Item/pkNoSuchTemplate")->Uses().size()));
     },
     {"F0 get pkNoSuchTemplate", "F0 get pkTestProbe", "F2 #1 awake", "F2 #1 enable", "F2 pkTestProbe ready #1", "F5 in use 1"}},
};

INSTANTIATE_TEST_SUITE_P(Pool, PoolEdgeCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& i) { return std::string(i.param.name); });

// Takes over the set-up of the scenarios: the probe is registered and the trace and ids start
// afresh. Its tests are plain TEST_F and carry no parameter, so GetParam must not be called in
// them.
class PoolManagerBaseTest : public PoolEdgeCases {};

TEST_F(PoolManagerBaseTest, ObjectsSitUnderTheirParentInUseAndParkInactiveWhenReturned) {
  engine::Node* holder = world->persistentRoot().createChild("Holder");
  GamePrefabObject* gp = PoolItemMsg::GetObj("pkTestProbe", holder);
  step();
  ASSERT_TRUE(gp->IsLoaded());
  engine::Node* n = gp->PrefabInstance;
  EXPECT_EQ(n->name(), "pkTestProbe");  // renamed to its key
  EXPECT_EQ(n->parent(), holder);
  EXPECT_EQ(n->localPosition(), engine::Vec3(0.f));  // the template's (5, 6, 7) is reset
  EXPECT_TRUE(n->activeInHierarchy());
  // The template's inner nodes came along and are found by their path.
  EXPECT_NE(n->find("Body/Head"), nullptr);

  n->setLocalPosition({1, 2, 3});
  gp->PrefabBase->PrefabDestroy();
  EXPECT_EQ(n->parent(), PoolItemMsg::TfUnUse());
  EXPECT_EQ(n->localPosition(), engine::Vec3(1, 2, 3));  // parking keeps the local placement
  EXPECT_FALSE(n->activeInHierarchy());
}

// A pooled object placed on another (a blood burst on a zombie's head) goes back to its pool
// when its carrier does: parked under the carrier it would stay taken, and the next request
// would make a new one instead of reusing it. The carrier's own parts stay with it.
TEST_F(PoolManagerBaseTest, ObjectsPlacedOnAReturnedObjectGoBackToTheirPoolsWithIt) {
  GamePrefabObject* carrier = PoolItemMsg::GetObj("pkTestProbe");
  step();
  ASSERT_TRUE(carrier->IsLoaded());
  engine::Node* head = carrier->PrefabInstance->find("Body/Head");
  ASSERT_NE(head, nullptr);
  // The head is passed as the scene parent, not as the logical parent, so the rider is no logical
  // child of the carrier. It has to be found through the node tree.
  GamePrefabObject* rider = PoolItemMsg::GetObj("pkTestProbe", head);
  step();
  ASSERT_TRUE(rider->IsLoaded());
  ASSERT_EQ(rider->PrefabInstance->parent(), head);

  carrier->PrefabBase->PrefabDestroy();
  EXPECT_FALSE(rider->PrefabBase->IsActive);
  EXPECT_EQ(rider->PrefabInstance->parent(), PoolItemMsg::TfUnUse());
  EXPECT_EQ(carrier->PrefabInstance->find("Body/Head"), head);  // its own parts are not taken off
  PrefabPool* pool = PoolManagerBase::GetPool(carrier->Info.PrefabPath);
  ASSERT_NE(pool, nullptr);
  // Carrier and rider share one key and so one pool: both must be free.
  EXPECT_EQ(pool->UnUseCount(), 2u);
  // Both are handed out again; nothing new is made.
  PoolItemMsg::GetObj("pkTestProbe");
  PoolItemMsg::GetObj("pkTestProbe");
  EXPECT_EQ(pool->InstanceCount(), 2u);
}

TEST_F(PoolManagerBaseTest, UpdatesRunOnlyWhileInUse) {
  GamePrefabObject* gp = PoolItemMsg::GetObj("pkTestProbe");
  step();
  PoolProbe* p = probe(gp);
  step(3);
  // The step in which the object became ready did not count, or this would be 4.
  EXPECT_EQ(p->updates, 3);
  p->PrefabDestroy();
  step(3);
  EXPECT_EQ(p->updates, 3);
  PoolItemMsg::GetObj("pkTestProbe");
  step(2);
  // The same probe is reused at once, so both steps count: 3 + 2 = 5.
  EXPECT_EQ(p->updates, 5);
}

TEST_F(PoolManagerBaseTest, BusHandlersComeWithUseAndAreRemovedOnceOnReturn) {
  GamePrefabObject* gp = PoolItemMsg::GetObj("pkTestProbe");
  GamePrefabObject* other = PoolItemMsg::GetObj("pkTestProbe");
  step(2);
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::SyncCoin, false), 2u);
  gp->PrefabBase->PrefabDestroy();
  // The second return must take nothing off; otherwise the handler of the other probe could go
  // with it.
  gp->PrefabBase->PrefabDestroy();
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::SyncCoin, false), 1u);  // the other keeps its own
  g_trace.clear();
  EventSystemEx::Send<EGameEvent::SyncCoin>();
  EXPECT_EQ(g_trace, std::vector<std::string>{"F2 #2 heard"});
  // Reuse registers again.
  PoolItemMsg::GetObj("pkTestProbe");
  // Counted without a step, since a free instance is enabled, and its handler registered, within
  // the request.
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::SyncCoin, false), 2u);
  (void)other;
}

TEST_F(PoolManagerBaseTest, ATemplateWithoutPooledComponentGetsItsKindsDefault) {
  GamePrefabObject* item = PoolItemMsg::GetObj("pkTestPlain");
  GamePrefabObject* logic = PoolLogicMsg::InstanceLogic("pkTestLogic");
  // Two loads, one per frame.
  step(2);
  ASSERT_TRUE(item->IsLoaded());
  ASSERT_TRUE(logic->IsLoaded());
  EXPECT_STREQ(item->PrefabBase->typeName(), "PrefabObj");
  EXPECT_STREQ(logic->PrefabBase->typeName(), "PrefabLogic");
  EXPECT_EQ(logic->PrefabInstance->parent(), PoolLogicMsg::TfRoot());
}

TEST_F(PoolManagerBaseTest, AKindWithoutDefaultComponentIsALoadError) {
  // Log's counter may already be above 0, so only the increase is checked.
  const int errors = engine::Log::errorCount();
  GamePrefabObject* gp = PoolManagerBase::Spawn("pkTestNoDefault", EPrefabType::ItemAnimation);
  step(2);
  EXPECT_FALSE(gp->IsLoaded());
  // Two steps but one error: the failed load is not tried again in the second.
  EXPECT_EQ(engine::Log::errorCount(), errors + 1);
}

TEST_F(PoolManagerBaseTest, TheFirstRequestOfAKeyFixesItsPath) {
  EXPECT_EQ(PoolManagerBase::GetPrefabPath("pkAdsLogic", EPrefabType::Logic), "Prefabs/Logic/pkAdsLogic");
  // The kind given the second time has no effect: the path chosen first is kept for the key. One
  // key therefore cannot serve two kinds.
  EXPECT_EQ(PoolManagerBase::GetPrefabPath("pkAdsLogic", EPrefabType::Item), "Prefabs/Logic/pkAdsLogic");
}

TEST_F(PoolManagerBaseTest, ReturningAnObjectNotInUseChangesNoPool) {
  GamePrefabObject* gp = PoolItemMsg::GetObj("pkTestProbe");
  step();
  PrefabPool* pool = PoolManagerBase::GetPool("Prefabs/Item/pkTestProbe");
  // Goes to the manager directly, past the object's own PrefabDestroy, so the manager's own check
  // is what the second call meets.
  PoolManagerBase::Remove(gp->PrefabBase);
  EXPECT_EQ(pool->UnUseCount(), 1u);
  PoolManagerBase::Remove(gp->PrefabBase);  // no longer in use: nothing
  EXPECT_EQ(pool->UnUseCount(), 1u);
  EXPECT_TRUE(pool->Uses().empty());
}

TEST_F(PoolManagerBaseTest, AChildThatArrivesAfterItsOwnerWasReturnedIsFreedNotUsed) {
  GamePrefabObject* parent = PoolItemMsg::GetObj("pkTestProbe");
  step();
  bool called = false;
  GamePrefabObject* child = PoolItemMsg::GetObj("pkTestProbe", nullptr, parent, nullptr, [&](PrefabObject*) { called = true; });
  parent->PrefabBase->PrefabDestroy();  // the child is still on its way
  // Returning the owner does not cancel the load. The instance is still built, then parked without
  // being enabled, and its ready callback is never called.
  step();
  ASSERT_TRUE(child->IsLoaded());
  EXPECT_FALSE(child->PrefabBase->IsActive);
  EXPECT_FALSE(called);
  EXPECT_EQ(child->PrefabInstance->parent(), PoolItemMsg::TfUnUse());
  EXPECT_TRUE(parent->ChildAll().empty());
  PrefabPool* pool = PoolManagerBase::GetPool("Prefabs/Item/pkTestProbe");
  EXPECT_TRUE(pool->Uses().empty());
  // The parent and the late child, both ready for reuse.
  EXPECT_EQ(pool->UnUseCount(), 2u);
}

TEST_F(PoolManagerBaseTest, AReusedChildStillLoadingIsDroppedWithoutBeingReturned) {
  PoolItemMsg::PretreatmentItem("pkTestProbe", 1);
  GamePrefabObject* parent = PoolItemMsg::GetObj("pkTestPlain");
  step(2);
  ASSERT_TRUE(parent->IsLoaded());
  // One is free and loaded, so 2 - 1 = 1 more is started. The pool now holds one instance of each
  // sort for the two requests below.
  PoolItemMsg::PretreatmentItem("pkTestProbe", 2);  // one loaded and free, one more on its way
  GamePrefabObject* child = PoolItemMsg::GetObj("pkTestProbe", nullptr, parent);
  // The first request took the loaded instance, which leaves this one the instance still on its
  // way.
  GamePrefabObject* loading = PoolItemMsg::GetObj("pkTestProbe", nullptr, parent);
  EXPECT_FALSE(loading->IsLoaded());
  ASSERT_EQ(parent->ChildAll().size(), 2u);  // both joined at request time
  // Both children leave the list here, but only the loaded one can be returned now; the other has
  // no object yet and is dealt with when it arrives.
  parent->PrefabBase->PrefabDestroy();
  EXPECT_TRUE(parent->ChildAll().empty());
  EXPECT_FALSE(child->PrefabBase->IsActive);  // the loaded one was returned
  step();
  ASSERT_TRUE(loading->IsLoaded());
  EXPECT_FALSE(loading->PrefabBase->IsActive);  // its owner is gone: freed on arrival
}

TEST_F(PoolManagerBaseTest, AReadyCallbackMayReturnAndReuseTheObject) {
  int calls = 0;
  PoolItemMsg::GetObj("pkTestProbe", nullptr, nullptr, nullptr, [&](PrefabObject* o) {
    // Only the first call returns the object and asks again. That request finds the instance just
    // freed, so its callback runs inside this one and raises the count to 2 within a single step.
    if (++calls == 1) {
      o->PrefabDestroy();
      PoolItemMsg::GetObj("pkTestProbe", nullptr, nullptr, nullptr, [&](PrefabObject*) { ++calls; });
    }
  });
  step();
  EXPECT_EQ(calls, 2);
  // The object was free again before its first callback had ended, so no second instance was
  // needed.
  EXPECT_EQ(PoolManagerBase::GetPool("Prefabs/Item/pkTestProbe")->InstanceCount(), 1u);
}

}  // namespace
