#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

using engine::Node;
using engine::Vec3;

struct Probe : engine::Component {
  std::vector<std::string>* log;
  std::string name;
  std::function<void(Probe&)> onUpdateFn;
  Probe(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void onCreate() override { log->push_back(name + ":create"); }
  void onEnable() override { log->push_back(name + ":enable"); }
  void onStart() override { log->push_back(name + ":start"); }
  void onUpdate() override {
    log->push_back(name + ":update");
    if (onUpdateFn) onUpdateFn(*this);
  }
  void onDisable() override { log->push_back(name + ":disable"); }
  void onDestroy() override { log->push_back(name + ":destroy"); }
};

TEST(Node, LifecycleFollowsEffectiveActivityIncludingReparenting) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  engine::World world;
  Node& root = world.persistentRoot();
  Node* parked = root.createChild("UnUse");
  parked->setActive(false);
  Node* inUse = root.createChild("InUse");

  // Built detached, placed under an inactive parent: no callbacks yet.
  auto obj = std::make_unique<Node>("obj");
  obj->addComponent<Probe>(&log, "p");
  Node* o = parked->addChild(std::move(obj));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(o->activeInHierarchy());

  o->setParent(inUse);  // into use: created once, then enabled
  EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable"}));
  world.update();
  world.update();
  EXPECT_EQ(log.size(), 5u);  // start, update, update
  EXPECT_EQ(log[2], "p:start");

  log.clear();
  o->setParent(parked);  // parked again: disabled, not destroyed
  o->setParent(inUse);   // reused: enabled without a second creation
  EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "p:enable"}));

  log.clear();
  inUse->setActive(false);
  inUse->setActive(true);
  o->getComponent<Probe>()->setEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "p:enable", "p:disable"}));
}

TEST(Node, UpdateListToleratesChangesWhileIterated) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  engine::World world;
  Node& root = world.persistentRoot();
  auto* a = root.createChild("a")->addComponent<Probe>(&log, "a");
  Node* bNode = root.createChild("b");
  auto* b = bNode->addComponent<Probe>(&log, "b");
  (void)b;
  world.update();  // starts both
  log.clear();
  // a deactivates b and adds a new component; b is skipped, the new one waits a frame.
  a->onUpdateFn = [&](Probe&) {
    bNode->setActive(false);
    root.createChild("c")->addComponent<Probe>(&log, "c");
    a->onUpdateFn = nullptr;
  };
  world.update();
  EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:disable", "c:create", "c:enable"}));
  log.clear();
  world.update();
  EXPECT_EQ(log, (std::vector<std::string>{"a:update", "c:start", "c:update"}));
}

// Components that never update still start once, before the first update after they come
// alive, and stay out of the per-frame walk after that, however often they are parked.
TEST(Node, IdleComponentsStartOnceAndLateOnlyOnesStillGetLateUpdates) {
  struct Idle : Probe {
    using Probe::Probe;
    bool wantsUpdate() const override { return false; }
  };
  struct LateOnly : Probe {
    using Probe::Probe;
    bool wantsUpdate() const override { return false; }
    bool wantsLateUpdate() const override { return true; }
    void onLateUpdate() override { log->push_back(name + ":late"); }
  };
  std::vector<std::string> log;
  engine::World world;
  Node& root = world.persistentRoot();
  Node* parked = root.createChild("UnUse");
  parked->setActive(false);
  Node* o = root.createChild("obj");
  o->addComponent<Idle>(&log, "i");
  o->addComponent<LateOnly>(&log, "l");
  o->addComponent<Probe>(&log, "u");
  auto frame = [&] {
    world.update();
    world.lateUpdate();
  };
  // Parked before its first frame: the start waits for the next frame it is alive in.
  o->setParent(parked);
  o->setParent(&root);
  log.clear();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"i:start", "l:start", "u:start", "u:update", "l:late"}));
  for (int round = 0; round < 3; ++round) {
    o->setParent(parked);
    frame();  // compacts the lists while it is away
    o->setParent(&root);
    log.clear();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"u:update", "l:late"})) << "round " << round;
  }
  EXPECT_EQ(world.liveComponentCount(), 3u);
  o->setActive(false);
  EXPECT_EQ(world.liveComponentCount(), 0u);
}

TEST(Node, FindsByNameAndPathAndDestroysAtTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  engine::World world;
  Node& root = world.persistentRoot();
  Node* pools = root.createChild("Pools");
  Node* r = pools->createChild("Root");
  r->addComponent<Probe>(&log, "r");
  EXPECT_EQ(root.find("Pools/Root"), r);
  EXPECT_EQ(root.find("Pools/Nope"), nullptr);
  EXPECT_EQ(root.findDeep("Root"), r);
  world.destroyLater(pools);
  world.destroyLater(r);  // inside pools: goes with it
  EXPECT_NE(root.find("Pools"), nullptr);
  world.endFrame();
  EXPECT_EQ(root.find("Pools"), nullptr);
  EXPECT_EQ(log.back(), "r:destroy");
}

TEST(Node, ASceneSwapDisablesTheWholeOldSceneBeforeDestroyingAnyOfIt) {
  // A component that tidies another object up in onDisable (a lightning flash turning its light
  // off) must find it still there, whichever of the two goes first.
  std::vector<std::string> log;
  engine::World world;
  world.loadScene("Old", [&log] {
    auto scene = std::make_unique<Node>("Old");
    for (const char* name : {"a", "b", "c"}) scene->createChild(name)->addComponent<Probe>(&log, name);
    scene->find("b")->createChild("b1")->addComponent<Probe>(&log, "b1");
    return scene;
  });
  world.endFrame();
  log.clear();
  world.loadScene("New", [] { return std::make_unique<Node>("New"); });
  world.endFrame();
  ASSERT_EQ(log.size(), 8u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(log[i].find(":disable"), std::string::npos) << log[i];
  for (size_t i = 4; i < 8; ++i) EXPECT_NE(log[i].find(":destroy"), std::string::npos) << log[i];
}

TEST(Node, TransformsComposeAndEulerAnglesRoundTrip) {
  engine::World world;
  Node* parent = world.persistentRoot().createChild("parent");
  Node* child = parent->createChild("child");
  parent->setLocalPosition(Vec3(10, 0, 0));
  parent->setLocalEulerAngles(Vec3(0, 90, 0));
  child->setLocalPosition(Vec3(0, 0, 2));  // two ahead of a parent turned right
  const Vec3 p = child->position();
  EXPECT_NEAR(p.x, 12.f, 1e-4f);
  EXPECT_NEAR(p.z, 0.f, 1e-4f);
  EXPECT_NEAR(child->forward().x, 1.f, 1e-4f);

  // Positive pitch looks down; angles come back in [0, 360).
  const Vec3 cases[] = {{10, 20, 0}, {350, 5, 0}, {30, 300, 0}, {0, 0, 15}, {80, 170, 0}};
  for (const Vec3& e : cases) {
    child->setLocalEulerAngles(e);
    const Vec3 back = child->localEulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], e[i], 1e-3f) << e.x << "," << e.y << "," << e.z;
  }
  child->setLocalEulerAngles(Vec3(30, 0, 0));
  EXPECT_LT(child->forward().y - 0.f, 0.f);

  // Keeping the world pose when re-parenting.
  Node* other = world.persistentRoot().createChild("other");
  other->setLocalPosition(Vec3(-5, 1, 0));
  const Vec3 before = child->position();
  child->setParent(other, true);
  const Vec3 after = child->position();
  EXPECT_NEAR(glm::length(after - before), 0.f, 1e-4f);
}

// World matrices are cached and versions read lazily: every kind of move must still show in a
// descendant's position and version, whether or not it was read in between.
TEST(Node, CachedWorldPoseFollowsEveryMoveOfAnAncestor) {
  engine::World world;
  Node* a = world.persistentRoot().createChild("a");
  Node* b = a->createChild("b");
  Node* c = b->createChild("c");
  Node* elsewhere = world.persistentRoot().createChild("elsewhere");
  elsewhere->setLocalPosition(Vec3(0, 100, 0));
  c->setLocalPosition(Vec3(0, 0, 1));
  struct Move {
    const char* what;
    std::function<void()> apply;
    Vec3 expected;  // c's world position after it
  };
  const Move moves[] = {
      {"grandparent moved", [&] { a->setLocalPosition(Vec3(5, 0, 0)); }, {5, 0, 1}},
      {"parent turned", [&] { b->setLocalEulerAngles(Vec3(0, 90, 0)); }, {6, 0, 0}},
      {"parent re-parented", [&] { b->setParent(elsewhere); }, {1, 100, 0}},
      {"parent scaled", [&] { b->setLocalScale(Vec3(2.f)); }, {2, 100, 0}},
      {"node moved", [&] { c->setLocalPosition(Vec3(0, 0, 3)); }, {6, 100, 0}},
  };
  for (bool readBetween : {true, false}) {
    for (const Move& m : moves) {
      const uint64_t seen = c->transformVersion();
      if (!readBetween) {
        // Two changes with no read in between: the first leaves the subtree dirty.
        a->setLocalPosition(a->localPosition() + Vec3(0, 0, 0.5f));
        a->setLocalPosition(a->localPosition() - Vec3(0, 0, 0.5f));
      }
      m.apply();
      EXPECT_NE(c->transformVersion(), seen) << m.what;
      if (readBetween) {
        EXPECT_NEAR(glm::length(c->position() - m.expected), 0.f, 1e-4f) << m.what;
      }
      const uint64_t settled = c->transformVersion();
      EXPECT_EQ(c->transformVersion(), settled) << m.what << ": no change, same version";
    }
    // Back to the start for the second round.
    b->setParent(a);
    b->setLocalEulerAngles(Vec3(0.f));
    b->setLocalScale(Vec3(1.f));
    c->setLocalPosition(Vec3(0, 0, 1));
    a->setLocalPosition(Vec3(0.f));
  }
  // The last round ended as the first, with a dirty subtree read once at the end.
  EXPECT_NEAR(glm::length(c->position() - Vec3(0, 0, 1)), 0.f, 1e-4f);
}

}  // namespace
