// Small builders for UI tests: a world with a 1280 x 720 screen, root canvases, images.
#pragma once
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiSystem::reset();
    engine::UiSystem::setScreenSize(engine::Vec2(1280.f, 720.f));
    engine::Tweens::reset();
    engine::Time::reset();
    engine::SortingLayers::setNames({"Default", "Low", "High"});
  }
  void TearDown() override {
    world.reset();
    engine::UiSystem::reset();
    engine::Tweens::reset();
    engine::SortingLayers::setNames({"Default"});
  }
  engine::Node& root() { return world->persistentRoot(); }

  // A root canvas with the game's reference (768 wide): 1280 x 720 gives 768 x 432 units.
  engine::Canvas* canvas(engine::Node& parent, const char* name, const char* layer = "Default", int order = 0) {
    engine::Node* n = parent.createChild(name);
    n->addComponent<engine::RectTransform>();
    auto* c = n->addComponent<engine::Canvas>();
    c->setSortingLayerName(layer);
    c->setSortingOrder(order);
    return c;
  }
  engine::Image* image(engine::Node& parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
    engine::Node* n = parent.createChild(name);
    auto* r = n->addComponent<engine::RectTransform>();
    r->setSizeDelta(size);
    n->setLocalPosition(engine::Vec3(pos, 0.f));
    return n->addComponent<engine::Image>();
  }
  // Screen pixel (from the bottom-left) of a point in root canvas units (centre origin, y up).
  static engine::Vec2 screenOf(engine::Vec2 canvasPoint) {
    const float s = 1280.f / 768.f;
    return engine::Vec2(640.f + canvasPoint.x * s, 360.f + canvasPoint.y * s);
  }
  engine::Node* hitAt(engine::Vec2 canvasPoint) {
    engine::UiSystem::layout();
    engine::Graphic* g = engine::UiSystem::raycast(screenOf(canvasPoint));
    return g ? &g->node() : nullptr;
  }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

}  // namespace uitest
