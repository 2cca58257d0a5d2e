/*
 * Drives zombies and refugees through their animation states and checks what each state does to
 * movement, speech and facing. The tests set up a situation with a trigger, a move task, a hit or
 * a battle event, step frames, and then read CurAniState together with the task drive, the agent
 * or the animator. State changes and walks take frames to show, so most checks follow a wait or a
 * loop with a frame limit. Several tests also set static hooks or the shared navigation world
 * before the characters act.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"

namespace {

struct RecordingPanel : ICharacterHeadPanel {
  std::vector<std::string> talks;
  void ShowTalk(const std::string& text, float) override { talks.push_back(text); }
  void SetDescribe(bool) override {}
  void RemovePanel() override {}
};

class StatesTest : public CharacterFixture {
 protected:
  void TearDown() override {
    CharacterNpc::CreateHeadPanelHook = nullptr;
    CharacterFixture::TearDown();
  }
};

TEST_F(StatesTest, AnIdleZombiePatrolsAwayAndComesBackToIdleWithAFreshTimer) {
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  Frames(3);
  // Whatever the zombie began doing at spawn is dropped here, so that the idle wait is measured
  // from a known state.
  z->SetFsmTrigger(EZombieAniState::Idle);
  z->MoveTaskDrive->TaskClear();
  Frames(3);
  ASSERT_EQ(z->CurAniState, EZombieAniState::Idle);
  const engine::Vec3 start = z->node().position();
  // Within 6 s it arms a patrol and walks off.
  int walkedAt = -1;
  // Polls for up to 7 s, one more than the longest wait. walkedAt keeps the index of the first
  // walking frame, or stays -1 if the zombie never walks, which the assertion below also catches.
  for (int f = 0; f < 60 * 7 && walkedAt < 0; ++f) {
    Frames(1);
    if (z->CurAniState == EZombieAniState::Walk) walkedAt = f;
  }
  // Frame 25 is a little over 0.4 s at 60 frames a second.
  ASSERT_GE(walkedAt, 25) << "not before the shortest wait";
  // The goal is copied while the patrol is under way, since the task is cleared on arrival. The
  // cast relies on the Patrol slot holding a MoveTaskPos.
  engine::Vec3 goal = static_cast<MoveTaskPos*>(z->MoveTaskDrive->Task(EMoveTaskType::Patrol))->Pos;
  EXPECT_GT(Flat(goal, start), 4.f);
  int idleAgain = -1;
  for (int f = 0; f < 60 * 20 && idleAgain < 0; ++f) {
    Frames(1);
    if (z->CurAniState == EZombieAniState::Idle) idleAgain = f;
  }
  ASSERT_GE(idleAgain, 0);
  EXPECT_LT(Flat(z->node().position(), goal), 0.8f);
  EXPECT_EQ(z->MoveTaskDrive->CurTask, nullptr);
  EXPECT_FALSE(z->MoveTaskDrive->Task(EMoveTaskType::Patrol)->TaskState);
  // A walking clip strides in step with the ground: its scale follows the zombie's own walk speed.
  EXPECT_NEAR(z->Ani->getFloat(z->Ani->paramId("MoveScale")), z->WalkSpeed(), 1e-4f);
}

// Paths are planned within a per-frame budget, so a new destination can wait some frames. A
// zombie standing where its last walk ended must not take that finished path for arrival at
// the new one: it waits for the plan and walks there.
TEST_F(StatesTest, AZombieSentOnWhileItsPathWaitsWalksThereInsteadOfStoppingAtOnce) {
  engine::NavMeshInput in;
  in.addGround({0, 0, 0}, 80, 80);
  // The straight line from {6, 0, 2} to {6, 0, 12} passes through the middle of this wall, so the
  // second walk needs a planned way round it.
  in.addObstacle({6, 3, 6}, {8, 6, 4});  // a wall between the two points
  engine::NavWorld* nav = engine::NavWorld::current();
  nav->setMesh(engine::NavMeshBuilder::build(in).mesh);
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  Frames(3);
  z->SetFsmTrigger(EZombieAniState::Idle);
  z->MoveTaskDrive->TaskClear();
  Frames(3);
  // Sends the zombie to a goal and returns when it is idle again after having walked. It is
  // already idle when called, so without the `walked` flag the loop would end in its first frames.
  // After 20 s it gives up without a failure, leaving the callers' distance checks to report it.
  auto walkTo = [&](engine::Vec3 goal) {
    z->MoveTaskDrive->SetTask(EMoveTaskType::Patrol, goal, ENavMoveType::Walk);
    bool walked = false;
    for (int f = 0; f < 60 * 20; ++f) {
      Frames(1);
      walked = walked || z->CurAniState == EZombieAniState::Walk;
      if (walked && z->CurAniState == EZombieAniState::Idle) return;
    }
  };
  walkTo({6, 0, 2});
  ASSERT_LT(Flat(z->node().position(), {6, 0, 2}), 0.8f);
  ASSERT_EQ(z->MoveTaskDrive->CurTask, nullptr);
  // Now every path takes frames to plan.
  nav->setPathBudget(1);
  walkTo({6, 0, 12});
  // The goal lies 10 from where the first walk ended, so a zombie that took its old path for
  // arrival would miss the 0.8 limit by far.
  EXPECT_LT(Flat(z->node().position(), {6, 0, 12}), 0.8f) << "stopped at " << z->node().position().x << ", " << z->node().position().z;
}

TEST_F(StatesTest, InZombieClearWithTheSniperZombiesWanderBetweenTheStageBirthPoints) {
  Pin(EGameModeType::ZombieClear, 1, true);
  // Must be filled before the zombie spawns, because the points are chosen from when it takes its
  // first task.
  CharacterMsg::ZombieBirthPos = {{-15, 0, 15}, {15, 0, 15}};
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  Frames(3);
  auto* city = static_cast<MoveTaskPos*>(z->MoveTaskDrive->Task(EMoveTaskType::EnterCity));
  ASSERT_TRUE(city->TaskState);
  // Either birth point is a valid choice, so the test accepts both.
  EXPECT_TRUE(Flat(city->Pos, {-15, 0, 15}) < 0.01f || Flat(city->Pos, {15, 0, 15}) < 0.01f);
}

TEST_F(StatesTest, ADeadZombieRefusesEveryLaterState) {
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  Frames(3);
  z->UnderAttack(nullptr, EHitBodyPartType::Body, 100);
  Frames(3);
  EXPECT_EQ(z->CurAniState, EZombieAniState::Death);
  // The triggers are sent back to back and then given 30 frames, so a state change that was merely
  // delayed would show up too.
  for (auto s : {EZombieAniState::Hit, EZombieAniState::Idle, EZombieAniState::Run, EZombieAniState::WinGrowl}) z->SetFsmTrigger(s);
  Frames(30);
  EXPECT_EQ(z->CurAniState, EZombieAniState::Death);
  EXPECT_TRUE(z->Ani->isInState("Death"));
  EXPECT_FLOAT_EQ(z->Ani->getFloat(z->Ani->paramId("DeathType")), 0.f);
  EXPECT_FALSE(z->Agent->enabled());
}

TEST_F(StatesTest, ARefugeeCriesOutWhenHitAndItsDeathIsAnnouncedAsTheGameSaysIt) {
  std::vector<std::unique_ptr<RecordingPanel>> panels;
  CharacterNpc::CreateHeadPanelHook = [&](CharacterNpc& c) {
    panels.push_back(std::make_unique<RecordingPanel>());
    c.SetHeadPanel(panels.back().get());
  };
  RefugeeNpc* r = Refugee(102, {0, 0, 0});
  ASSERT_NE(r, nullptr);
  Frames(10);
  // Exactly one panel is expected, although the animation has had ten frames to run.
  ASSERT_EQ(panels.size(), 1u) << "the animation's event makes the panel";
  RecordingPanel& panel = *panels[0];
  ZombieNormal* z = Zombie(1, {0, 0, 1});
  ASSERT_NE(z, nullptr);
  r->UnderAttack(z, EHitBodyPartType::Body, 10);
  Frames(3);
  EXPECT_EQ(r->CurAniState, ERefugeeState::Hit);
  ASSERT_EQ(panel.talks.size(), 1u);
  EXPECT_EQ(panel.talks[0], "Oh No!");
  // A second of play lets the hit reaction pass before the fatal blow.
  Frames(60);
  // The death line is said before the panel goes: it is the one the refugee's death state shows.
  int ended = 0;
  CharacterMsg::OnRefugeeDeath = [&](CharacterNpc*) { ++ended; };
  r->UnderAttack(z, EHitBodyPartType::Body, 1000);
  // Checked before any frame runs: the death callback fires once, inside UnderAttack itself. The
  // death state and its line are read three frames later.
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(r->IsDead);
  Frames(3);
  EXPECT_EQ(r->CurAniState, ERefugeeState::Death);
  ASSERT_EQ(panel.talks.size(), 2u);
  // The text is compared exactly, with its own spelling and the space before the mark; it is not
  // the line cried on a hit.
  EXPECT_EQ(panel.talks[1], "On No !");
}

TEST_F(StatesTest, InRefugeeProtectRefugeesHoldTheirGroundLookingAroundAndStaring) {
  Pin(EGameModeType::RefugeeProtect, 1, true);
  RefugeeNpc* r = Refugee(100, {0, 0, 0});
  ASSERT_NE(r, nullptr);
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  Frames(90);
  EXPECT_EQ(r->CurAniState, ERefugeeState::LookAround);
  ZombieNormal* z = Zombie(1, {0, 2.5f, 2.5f});
  ASSERT_NE(z, nullptr);
  // With the agent off, navigation does not move the zombie, so it stays at the height set on the
  // next line.
  z->SetAgentState(false);
  // 2.5 up and 2.5 ahead gives a distance of about 3.54, the square root of 12.5.
  z->node().setPosition({0, 2.5f, 2.5f});  // up on a ledge, 3.5 away
  Frames(60);
  EXPECT_EQ(r->CurAniState, ERefugeeState::Terrified);
  EXPECT_LT(Flat(r->node().position(), {0, 0, 0}), 0.3f) << "refugees never walk here";
  // It faces the zombie, standing upright, and looks up at it.
  const engine::Vec3 fwd = r->node().forward();
  EXPECT_GT(fwd.z, 0.95f);
  EXPECT_NEAR(r->node().up().y, 1.f, 1e-3f);
  // A negative pitch looks up. It is read from the figure while the node's own up vector stays
  // vertical, so only the look tilts and not the whole body.
  EXPECT_LT(r->Figure()->LookPitch(), -15.f);
  z->node().setPosition({0, 0, 30});
  Frames(60);
  EXPECT_EQ(r->CurAniState, ERefugeeState::LookAround);
}

TEST_F(StatesTest, AtTheBattleEndRefugeesCelebrateTowardsTheCameraAndWinningZombiesGoHome) {
  Pin(EGameModeType::RefugeeProtect, 1, true);
  RefugeeNpc* r = Refugee(101, {0, 0, 0});
  ZombieNormal* z = Zombie(1, {10, 0, 10});
  ASSERT_TRUE(r && z);
  const engine::Vec3 home = z->GuardPos;
  Frames(30);
  // Moves the zombie about 5.7 away from its spawn point, so that going home is a real walk.
  z->node().setPosition({6, 0, 6});
  RefugeeNpc::CameraPosHook = [] { return engine::Vec3(0, 12, -20); };
  // Set before the event is sent, so the result is already in place when the handlers run.
  BattleContext::BattleWin = true;
  EventSystemEx::Send<EGameEvent::GameFsmBattleEnd>();
  Frames(90);
  RefugeeNpc::CameraPosHook = nullptr;
  EXPECT_TRUE(r->CurAniState == ERefugeeState::Win || r->CurAniState == ERefugeeState::WinLookAt);
  const float blend = r->Ani->getFloat(r->Ani->paramId("WinBlend"));
  EXPECT_GE(blend, 0.f);
  EXPECT_LE(blend, 4.f);
  // The camera sits at z -20 and the refugee at the origin, so facing it brings the forward z
  // close to -1.
  EXPECT_LT(r->node().forward().z, -0.8f) << "turned towards the camera behind it";
  auto* city = static_cast<MoveTaskPos*>(z->MoveTaskDrive->Task(EMoveTaskType::EnterCity));
  // After 1.5 s the zombie may still be on its way or already home with the task cleared, so
  // either outcome passes.
  EXPECT_TRUE(city->TaskState || Flat(z->node().position(), home) < 1.f);
  EXPECT_LT(Flat(city->Pos, home), 0.01f);
}

}  // namespace
