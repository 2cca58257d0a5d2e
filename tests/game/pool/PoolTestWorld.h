// A small world for pool tests: the four front-ends in a persistent scene, templates read
// from tests/fixtures/pool, frames stepped by hand (Time, then update and late update), and
// every static pool state reset afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/app/GameComponentTypes.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/GameResourceLoad.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolLogicMsg.h"
#include "game/pool/PoolManagerBase.h"

class PoolTestWorld : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Time::reset();
    engine::Audio::init(false);  // silent: durations still count
    engine::Template::setContentDir(contentDir());
    engine::AudioLibrary::setContentDir(contentDir());
    RegisterGameComponentTypes();
    world = std::make_unique<engine::World>();
    PoolItemMsg::Create(world->persistentRoot());
    PoolLogicMsg::Create(world->persistentRoot());
    PoolFxMsg::Create(world->persistentRoot());
    PoolAudioMsg::Create(world->persistentRoot());
  }
  void TearDown() override {
    world.reset();
    PoolManagerBase::ResetForTests();
    GameResourceLoad::ResetForTests();
    PoolAudioMsg::ResetForTests();
    EventSystemEx::ResetForTests();
    engine::Template::setContentDir("");
    engine::AudioLibrary::setContentDir("");
    engine::Time::reset();
  }
  virtual std::string contentDir() const { return HIGHGROUND_TEST_FIXTURES "/pool"; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::Time::beginFrame(1.f / 60.f);
      world->update();
      world->lateUpdate();
      world->endFrame();
    }
  }
  std::unique_ptr<engine::World> world;
};
