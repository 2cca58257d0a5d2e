// The window going away and coming back, and the fullscreen key, driven through the engine's
// event path exactly as the window system's events and the player's keys arrive.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "game/flow/GameFsm.h"
#include "game/settings/FocusMsg.h"
#include "support/GameHarness.h"

namespace {

void Window(engine::Engine& e, SDL_WindowEventID id) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = static_cast<Uint8>(id);
  e.handleEvent(&ev);
}

TEST(WindowStateTest, LosingFocusOrMinimisingMutesAndPausesOnlyABattle) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  int pauses = 0;
  FocusMsg::PauseBattle = [&] { ++pauses; };

  // In the hub the game only goes quiet.
  Window(game.engine(), SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(engine::Audio::muted());
  EXPECT_FALSE(game.engine().focused());
  Window(game.engine(), SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(engine::Audio::muted());
  EXPECT_EQ(pauses, 0);

  // In a battle it pauses as well; minimising counts as going away even with focus kept.
  GameFsm::SetCurEGameState(EGameFsmState::Battling);
  Window(game.engine(), SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(engine::Audio::muted());
  EXPECT_TRUE(game.engine().minimized());
  EXPECT_EQ(pauses, 1);
  game.Frames(3);  // frames go on (without drawing) while minimised
  Window(game.engine(), SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(engine::Audio::muted());
  EXPECT_EQ(pauses, 1) << "coming back does not pause again";
  FocusMsg::PauseBattle = nullptr;
}

TEST(WindowStateTest, F11TogglesFullscreenThroughTheKeyPath) {
  GameHarness game;
  game.Frames(5);
  const engine::KeyCode f11 = engine::Keys::fromName("F11");
  ASSERT_FALSE(game.engine().fullscreen());
  for (bool expected : {true, false}) {
    engine::Input::queue(engine::InputEvent::keyDown(f11));
    game.Frames(1);
    engine::Input::queue(engine::InputEvent::keyUp(f11));
    game.Frames(1);
    EXPECT_EQ(game.engine().fullscreen(), expected);
  }
}

}  // namespace
