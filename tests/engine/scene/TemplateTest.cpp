// Templates: JSON node trees instantiated in two phases, cached, with bad content named.
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateParams.h"
#include "engine/scene/World.h"

namespace {

using engine::Node;
using engine::Template;
using nlohmann::json;

// Holds a node found by path (resolved while components are built) and a component found
// after the build (resolved in afterBuild).
struct Linker : engine::Component {
  // Both pointers are plain observers: the nodes and components they point at belong to the
  // instantiated tree.
  Node* target = nullptr;
  Linker* partner = nullptr;
  int value = 0;
};

// SetUp registers the component type the JSON below refers to, and since it runs for each test,
// the same name is registered again whenever several tests share a process. TearDown sets the
// content directory again because it is static state that LoadCachesFilesAndMisses changes.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::add("TestLinker", [](engine::TemplateParams& p) {
      auto c = std::make_unique<Linker>();
      // The second argument is the fallback for an absent field, as with the Spine's component
      // below, which gives no value.
      c->value = p.integer("value", 0);
      c->target = p.path("target");
      // The partner may not exist yet, so link is handed the field itself to fill in later.
      // Returning c moves only the owning pointer, so the Linker stays at its address and the
      // reference to its field holds.
      p.link(c->partner, "partner");
      return c;
    });
  }
  void TearDown() override { Template::setContentDir(""); }
};

TEST_F(TemplateTest, BuildsTheTreeWithItsFieldsAndLinks) {
  // Paths count from the template's root, not from the node holding the component: the "." on the
  // Spine's Linker is expected to give the root's Linker. Scale is written both ways, as one
  // number for all axes and as three.
  const Template t(json::parse(R"({
    "name": "Zombie", "tag": "Character", "layer": 21, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
    "components": [{"type": "TestLinker", "value": 7, "target": "Spine/Head", "partner": "Spine"}],
    "children": [
      {"name": "Spine", "active": false, "components": [{"type": "TestLinker", "partner": "."}],
       "children": [{"name": "Head", "tag": "CharacterHead", "layer": 17, "scale": [1, 2, 3]}]}]})"),
                   "zombie");
  EXPECT_EQ(t.nodeCount(), 3u);
  // A component's authored parameters, read without building: the first of its type, the root's.
  ASSERT_NE(t.componentParams("TestLinker"), nullptr);
  EXPECT_EQ(t.componentParams("TestLinker")->value("value", 0), 7);
  EXPECT_EQ(t.componentParams("Animator"), nullptr);
  auto root = t.instantiate();
  EXPECT_EQ(root->name(), "Zombie");
  EXPECT_EQ(root->tag(), "Character");
  EXPECT_EQ(root->layer(), 21);
  EXPECT_EQ(root->localPosition(), engine::Vec3(1, 2, 3));
  EXPECT_NEAR(root->localEulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(root->localScale(), engine::Vec3(2.f));
  Node* head = root->find("Spine/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->layer(), 17);
  EXPECT_EQ(head->localScale(), engine::Vec3(1, 2, 3));
  EXPECT_FALSE(root->find("Spine")->activeSelf());
  auto* a = root->getComponent<Linker>();
  auto* b = root->find("Spine")->getComponent<Linker>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->value, 7);
  EXPECT_EQ(a->target, head);  // a node below, built before any component
  EXPECT_EQ(a->partner, b);    // a component created after this one
  EXPECT_EQ(b->partner, a);
  // Each instance is its own tree.
  auto second = t.instantiate();
  // The first tree is still alive here, so the two heads cannot share an address by chance.
  EXPECT_NE(second->getComponent<Linker>()->target, head);
}

TEST_F(TemplateTest, BadNodeFieldsNameTheSourceAndTheField) {
  // In order: a layer above 31, a vector one number short, a component without a type, a misspelt
  // key in a child, and a string where a boolean belongs.
  const char* bad[] = {R"({"layer": 32})", R"({"position": [1, 2]})", R"({"components": [{"value": 1}]})",
                       R"({"children": [{"nmae": "typo"}]})", R"({"active": "yes"})"};
  for (const char* b : bad) {
    try {
      // These are rejected while the template is constructed, before any instance is asked for.
      Template(json::parse(b), "Prefabs/Item/pkBad");
      // ADD_FAILURE records the failure and lets the remaining cases run, where FAIL would leave
      // the test.
      ADD_FAILURE() << b;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Prefabs/Item/pkBad"), std::string::npos) << e.what();
    }
  }
}

TEST_F(TemplateTest, AnUnknownComponentTypeIsAContentErrorNamingTheNode) {
  // Construction accepts the unknown type; the error comes from instantiate.
  const Template t(json::parse(R"({"name": "Crate", "components": [{"type": "TestLinker"}, {"type": "NoSuchType"}]})"), "x.json");
  try {
    t.instantiate();
    FAIL() << "an instance with an unknown component type was built";
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(), "content error: x.json: node \"Crate\": type: unknown component type \"NoSuchType\"");
  }
}

TEST_F(TemplateTest, LoadCachesFilesAndMisses) {
  Template::setContentDir(HIGHGROUND_TEST_FIXTURES "/pool");
  auto a = Template::load("Prefabs/Item/pkTestPlain");
  ASSERT_NE(a, nullptr);
  // Comparing the pointers shows that the second load returns the same template object, not an
  // equal copy.
  EXPECT_EQ(Template::load("Prefabs/Item/pkTestPlain"), a);
  EXPECT_EQ(Template::load("Prefabs/Item/pkNothingHere"), nullptr);
  // A file that exists but is bad (layer 40) is a content error each time it is asked for.
  for (int i = 0; i < 2; ++i) {
    // The second pass guards the cache: if the first failure were remembered as a missing file,
    // load would return null instead of throwing and FAIL would be reached.
    try {
      Template::load("Prefabs/Item/pkTestBroken");
      FAIL() << "a broken template loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("Prefabs/Item/pkTestBroken.json: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(".layer: expected an integer 0..31"), std::string::npos) << e.what();
    }
  }
}

TEST_F(TemplateTest, ComponentsComeAliveOnlyWhenPlacedInAWorld) {
  struct Counter : engine::Component {
    int* created;
    explicit Counter(int* c) : created(c) {}
    void onCreate() override { ++*created; }
  };
  // The registered factory outlives this test, so the counter it points at is static rather than a
  // local that would leave a dangling pointer.
  static int created = 0;
  engine::ComponentRegistry::add("TestCounter", [](engine::TemplateParams&) { return std::make_unique<Counter>(&created); });
  const Template t(json::parse(R"({"children": [{"components": [{"type": "TestCounter"}]}]})"), "c");
  auto tree = t.instantiate();
  EXPECT_EQ(created, 0);
  engine::World world;
  // The component sits on a child, so placing the root must bring the whole subtree alive, not
  // just the node being added.
  world.persistentRoot().addChild(std::move(tree));
  EXPECT_EQ(created, 1);
}

}  // namespace
