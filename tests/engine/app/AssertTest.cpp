// Programmer errors stop at their message in the builds the tests run (asserts are on there).
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Node.h"

namespace {

TEST(AssertDeathTest, AddingANodeThatHasAParentStopsWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::Node a("a"), b("b");
  auto child = std::make_unique<engine::Node>("child");
  engine::Node* raw = a.addChild(std::move(child));
  // Handing the same node to another parent is a programmer error, not a silent move.
  EXPECT_DEATH(b.addChild(std::unique_ptr<engine::Node>(raw)), "addChild: node already has a parent");
}

}  // namespace
