// The two touch areas: what a press, a release and a drag send in each game state and with
// each weapon type, and the drags that turn the view.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/PointerEvents.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/input/TouchTrigger.h"
#include "game/input/UiDownUp.h"
#include "game/weapons/WeaponsEvents.h"

namespace {

class TouchAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventSystemEx::ResetForTests();
    // Records each state in the order it is sent. The cast relies on this event carrying an
    // EdTouchState.
    EventSystemEx::Register<EGameEvent::SyncTouchState>(EventSystemEx::PayloadHandler::Bind(
        this, &kOp, [this](void*, IEventData& d) { sent.push_back(static_cast<EdTouchState&>(d).TouchState); }));
    UiDownUp::OnDragAction = [this] { ++aimDrags; };
    TouchTrigger::OnDragAction = [this] { ++backDrags; };
  }
  // The drag actions are static and capture this fixture, so they must be cleared before it is
  // destroyed. The game state and weapon type outlive the test as well and are put back to fixed
  // values for the next one.
  void TearDown() override {
    EventSystemEx::ResetForTests();
    UiDownUp::OnDragAction = nullptr;
    TouchTrigger::OnDragAction = nullptr;
    GameFsm::SetCurEGameState(EGameFsmState::LoginLoading);
    MissionModel::SetCurWeaponTypeForTests(EWeaponType::Sniper);
  }
  // Press, begin a drag, drag, release on one area.
  template <typename Area> std::vector<ETouchState> Gesture(Area& area) {
    // Emptied first, so the returned list holds this gesture alone.
    sent.clear();
    engine::PointerEventData e;
    area.onPointerDown(e);
    area.onBeginDrag(e);
    area.onDrag(e);
    area.onPointerUp(e);
    return sent;
  }
  // Only its address matters: it identifies the handler together with the fixture pointer.
  static inline const char kOp = 0;
  std::vector<ETouchState> sent;
  int aimDrags = 0, backDrags = 0;
};

using T = ETouchState;

TEST_F(TouchAreaTest, TouchStatesPerGameStateAndWeaponType) {
  struct Case {
    EGameFsmState state;
    EWeaponType weapon;
    // What each area is expected to send, in order; an empty list means the whole gesture passes
    // in silence.
    std::vector<T> aim, back;
    int aimDrags, backDrags;
  };
  // The aim area answers in BattleEnter and Battling only. The back area reports its drag in every
  // row, its release only while Battling, and its press only there with the sniper weapon.
  // Beginning a drag and dragging once give a single Drag and at most one action call.
  const Case cases[] = {
      {EGameFsmState::BattleEnter, EWeaponType::Sniper, {T::DownAim, T::Drag, T::Up}, {T::Drag}, 1, 1},
      {EGameFsmState::Battling, EWeaponType::Sniper, {T::DownAim, T::Drag, T::Up}, {T::DownBack, T::Drag, T::Up}, 1, 1},
      {EGameFsmState::Battling, EWeaponType::Rocket, {T::DownAim, T::Drag, T::Up}, {T::Drag, T::Up}, 1, 1},
      {EGameFsmState::Battling, EWeaponType::AssaultRifle, {T::DownAim, T::Drag, T::Up}, {T::Drag, T::Up}, 1, 1},
      {EGameFsmState::EnterRefuge, EWeaponType::Sniper, {}, {T::Drag}, 0, 1},
      {EGameFsmState::BattleEnd, EWeaponType::Sniper, {}, {T::Drag}, 0, 1},
  };
  // The same two areas serve all rows, so anything one gesture left behind in them would show up
  // in the next.
  UiDownUp aim;
  TouchTrigger back;
  for (const Case& c : cases) {
    GameFsm::SetCurEGameState(c.state);
    MissionModel::SetCurWeaponTypeForTests(c.weapon);
    aimDrags = backDrags = 0;
    EXPECT_EQ(Gesture(aim), c.aim) << static_cast<int>(c.state) << "/" << static_cast<int>(c.weapon);
    EXPECT_EQ(Gesture(back), c.back) << static_cast<int>(c.state) << "/" << static_cast<int>(c.weapon);
    EXPECT_EQ(aimDrags, c.aimDrags);
    EXPECT_EQ(backDrags, c.backDrags);
  }
}

TEST_F(TouchAreaTest, TheAimKeyPressesAndReleasesTheAimArea) {
  GameFsm::SetCurEGameState(EGameFsmState::Battling);
  // Press and Release are static and work here without any area object. They follow the same state
  // rule as a finger: sent while Battling, ignored in EnterRefuge.
  UiDownUp::Press();
  UiDownUp::Release();
  EXPECT_EQ(sent, (std::vector<T>{T::DownAim, T::Up}));
  sent.clear();
  GameFsm::SetCurEGameState(EGameFsmState::EnterRefuge);
  UiDownUp::Press();
  EXPECT_TRUE(sent.empty());
}

}  // namespace
