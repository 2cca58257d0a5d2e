/*
 * Boots the game through GameHarness and checks the order in which GameFsm enters its states, read
 * back from the tracking events that the harness collects. ToHub and ToBattling bring a booted
 * game to a known state; the tests then call GameFsm's static triggers or send touches over
 * EventSystemEx, and step frames so that the machine can take them. The ways out of a battle are a
 * table run by index. GameFsm keeps static state, so the last test, which runs without a harness,
 * resets it before and after its own work.
 */
#include "game/flow/GameFsm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/app/Time.h"
#include "game/core/EventSystemEx.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

// The packaged content without its stage definitions: the flow runs alone, and a battle's
// LoadStage waits for a stage that never loads, so each test moves the machine on itself.
std::string ContentWithoutStages() {
  namespace fs = std::filesystem;
  // Built once per process, on the first call. The process id in the name keeps test processes
  // that run side by side out of each other's directory.
  static const std::string dir = [] {
    const fs::path from(HIGHGROUND_CONTENT_DIR);
    const fs::path to = fs::temp_directory_path() / ("hg-flow-content-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would make create_symlink throw on
    // names that already exist. The links are removed, not the content they point to.
    fs::remove_all(to);
    std::function<void(const fs::path&, const fs::path&)> mirror = [&](const fs::path& src, const fs::path& dst) {
      fs::create_directories(dst);
      for (const auto& e : fs::directory_iterator(src)) {
        const fs::path name = e.path().filename();
        if (src == from / "GameDataSo" / "DataTable" && name == "Stage") continue;
        // Only the two directories on the way to Stage are made anew; the rest is linked whole. A
        // link to GameDataSo itself would bring Stage back in.
        if (e.is_directory() && (name == "GameDataSo" || name == "DataTable"))
          mirror(e.path(), dst / name);
        else
          fs::create_symlink(e.path(), dst / name);
      }
    };
    mirror(from, to);
    return to.string();
  }();
  return dir;
}

class GameFsmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>("", ContentWithoutStages());
    // A fatal failure in SetUp keeps the test body from running, so the tests may take a started
    // game for granted.
    ASSERT_TRUE(game->started());
  }
  void TearDown() override { game.reset(); }
  void Frames(int n) { game->Frames(n); }
  // The states entered so far, from the tracking events.
  std::vector<std::string> Entered() const {
    std::vector<std::string> out;
    // Keeps the names that start with "GameFsm" and cuts those 7 letters: "GameFsmInit" gives
    // "Init", while "StartGame" is left out.
    for (auto& e : game->analytics.events)
      if (e.name.rfind("GameFsm", 0) == 0) out.push_back(e.name.substr(7));
    return out;
  }
  void ToHub() { ASSERT_TRUE(game->RunUntilState("EnterRefuge")); }
  // Boots into the hub and plays up to Battling.
  void ToBattling() {
    ToHub();
    GameFsm::LoadScene();
    ASSERT_TRUE(game->RunUntilState("LoadStage"));
    // LoadStage does not move on by itself here, so the trigger does it. The frames after it let
    // BattleEnter be reached before the touch is sent; a touch in the hub, for one, is ignored.
    GameFsm::BattleEnter();
    Frames(3);
    EXPECT_TRUE(GameFsm::UiDownUpState());
    EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
    Frames(3);
    ASSERT_EQ(GameFsm::CurEGameState(), EGameFsmState::Battling);
  }

  std::unique_ptr<GameHarness> game;
};

TEST_F(GameFsmTest, BootsThroughLoadingAndInitIntoTheHub) {
  ToHub();
  ASSERT_FALSE(game->analytics.events.empty());
  EXPECT_EQ(game->analytics.events.front().name, "StartGame");
  EXPECT_EQ(Entered(), (std::vector<std::string>{"LoginLoading", "Init", "EnterRefuge"}));
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::EnterRefuge);
  EXPECT_FALSE(GameFsm::UiDownUpState());
  ASSERT_NE(GameFsm::SceneTf(), nullptr);
  EXPECT_EQ(GameFsm::SceneTf()->name(), "SceneObj");
}

TEST_F(GameFsmTest, TouchesStartTheBattleOnlyFromBattleEnter) {
  ToHub();
  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));  // in the hub: ignored
  Frames(3);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::EnterRefuge);
  GameFsm::LoadScene();
  ASSERT_TRUE(game->RunUntilState("LoadStage"));
  GameFsm::BattleEnter();
  Frames(3);
  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::Drag));  // not an aim press
  Frames(3);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::BattleEnter);
  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
  Frames(3);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::Battling);
  EXPECT_TRUE(GameFsm::UiDownUpState());
}

// One way out of a battle: what to call, the states entered after Battling, and where the machine
// must come to rest. The exit type is both an expected result and the choice made at BattleEnd.
struct ExitCase {
  const char* name;
  std::function<void()> leave;  // from Battling
  std::vector<std::string> tail;
  EGameFsmState endState;
  EBattingExitType exitType;
  // Set just before leaving. With 0 the game time stands still, and the exit must still run to its
  // end state.
  float timeScale;
};

class GameFsmExitTest : public GameFsmTest, public ::testing::WithParamInterface<int> {};

// The order of the rows matters only in that the suite below picks them by index, so a new row
// also needs a wider range there.
const std::vector<ExitCase>& ExitCases() {
  static const std::vector<ExitCase> cases = {
      {"win",
       [] { GameFsm::BattleEnd(); },
       {"BattleEnd", "BattleClear", "LoadScene", "LoadStage"},
       EGameFsmState::LoadStage,
       EBattingExitType::Win,
       1.f},
      {"failed",
       [] { GameFsm::BattleEnd(); },
       {"BattleEnd", "BattleClear", "LoadStage"},
       EGameFsmState::LoadStage,
       EBattingExitType::Failed,
       1.f},
      {"refugeAfterResult",
       [] { GameFsm::BattleEnd(); },
       {"BattleEnd", "BattleClear", "EnterRefuge"},
       EGameFsmState::EnterRefuge,
       EBattingExitType::Non,
       1.f},
      {"breakWhilePaused",
       [] { GameFsm::BreakBatting(); },
       {"BattleClear", "LoadStage"},
       EGameFsmState::LoadStage,
       EBattingExitType::Break,
       0.f},
      {"hubWhilePaused",
       [] { GameFsm::EnterRefuges(); },
       {"BattleClear", "EnterRefuge"},
       EGameFsmState::EnterRefuge,
       EBattingExitType::Non,
       0.f},
  };
  return cases;
}

TEST_P(GameFsmExitTest, EachExitTypeLeadsToItsNextState) {
  const ExitCase& c = ExitCases()[GetParam()];
  ToBattling();
  // Taken once Battling is entered, so the tail starts behind it: 7 states up to here, from
  // LoginLoading to Battling.
  const size_t before = Entered().size();
  engine::Time::setTimeScale(c.timeScale);
  c.leave();
  Frames(3);
  // The first three rows stop at BattleEnd and wait for the result to be answered. Breaking off or
  // going to the hub while paused skips BattleEnd, and with it this block.
  if (GameFsm::CurEGameState() == EGameFsmState::BattleEnd) {
    EXPECT_FALSE(GameFsm::UiDownUpState());
    if (c.exitType == EBattingExitType::Win)
      GameFsm::BattleWin();
    else if (c.exitType == EBattingExitType::Failed)
      GameFsm::BattleFailed();
    else
      GameFsm::EnterRefuges();
  }
  Frames(30);
  std::vector<std::string> all = Entered();
  std::vector<std::string> tail(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  EXPECT_EQ(tail, c.tail) << c.name;
  EXPECT_EQ(GameFsm::CurEGameState(), c.endState) << c.name;
  EXPECT_EQ(GameFsm::ExitType(), c.exitType) << c.name;
  for (auto& s : all) EXPECT_NE(s, "LoginAddMsg");
}

// The end of Range is excluded, so 0 to 4 are run, one for each of the five rows.
INSTANTIATE_TEST_SUITE_P(Paths, GameFsmExitTest, ::testing::Range(0, 5));

TEST_F(GameFsmTest, BattleClearDropsTriggersSetBeforeIt) {
  ToBattling();
  // No way from Battling to BattleEnter: the trigger stays pending...
  GameFsm::BattleEnter();
  // Time enough for the trigger to be taken if there were a way; the state must not have moved.
  Frames(2);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::Battling);
  // ...until the clear resets it, so LoadStage does not run straight on into BattleEnter.
  GameFsm::BreakBatting();
  Frames(30);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::LoadStage);
}

TEST_F(GameFsmTest, EveryEntryIsReportedOnceAndTriggersWaitForTheNextUpdate) {
  ToBattling();
  GameFsm::BreakBatting();
  Frames(30);
  GameFsm::BattleEnter();
  // Set inside no entry work, but still only taken at the next update: one frame per hop.
  Frames(1);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::BattleEnter);
  const auto all = Entered();
  // A state entered twice is listed twice: LoadStage and BattleEnter appear once for each battle.
  EXPECT_EQ(all, (std::vector<std::string>{"LoginLoading", "Init", "EnterRefuge", "LoadScene", "LoadStage", "BattleEnter", "Battling",
                                           "BattleClear", "LoadStage", "BattleEnter"}));
}

TEST(GameFsmDispatch, AnExitTypeOutsideTheEnumIsAnError) {
  GameFsm::ResetStaticsForTests();
  // BattleClear takes the value 9 without complaint; the error comes only when the exit type is
  // dispatched.
  GameFsm::BattleClear(static_cast<EBattingExitType>(9));
  EXPECT_THROW(GameFsm::DispatchExitType(), std::out_of_range);
  GameFsm::BattleClear(EBattingExitType::Non);
  EXPECT_NO_THROW(GameFsm::DispatchExitType());
  // Leaves no exit type or trigger behind for the next test in this process.
  GameFsm::ResetStaticsForTests();
}

}  // namespace
