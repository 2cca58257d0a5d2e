#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/nav/NavAgent.h"
#include "game/characters/MoveTaskDrive.h"
#include "game/data/DtStageItem.h"
#include "game/flow/FlowEvents.h"
#include "game/pool/PoolItemMsg.h"
#include "game/stage/ExplosionBarrel.h"
#include "game/stage/StageItemAlarmBase.h"

namespace {

class BehaviourTest : public CharacterFixture {};

TEST_F(BehaviourTest, SlotsArePickedByPriorityAndOnlyTheCurrentSlotAppliesAtOnce) {
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  MoveTaskDrive& d = *z->MoveTaskDrive;
  d.TaskClear();
  d.SetTask(EMoveTaskType::Patrol, engine::Vec3(5, 0, 0), ENavMoveType::Walk);
  d.SetTask(EMoveTaskType::EnterCity, engine::Vec3(0, 0, 9), ENavMoveType::Walk);
  ASSERT_EQ(d.TryGetNewTask(), d.Task(EMoveTaskType::EnterCity));
  d.ExecuteTask(d.Task(EMoveTaskType::Patrol));
  EXPECT_EQ(d.TryGetNewTask(), d.Task(EMoveTaskType::EnterCity));
  d.SetTask(EMoveTaskType::Waring, engine::Vec3(-7, 0, 0), ENavMoveType::Run);
  EXPECT_EQ(d.TryGetNewTask(), d.Task(EMoveTaskType::Waring));
  d.ExecuteTask(d.Task(EMoveTaskType::Waring));
  EXPECT_EQ(d.TryGetNewTask(), nullptr) << "nothing outranks an alarm run";
  // Arming another slot does not move the agent; arming the current one does.
  const engine::Vec3 dest = z->Agent->destination();
  d.SetTask(EMoveTaskType::Patrol, engine::Vec3(3, 0, 3), ENavMoveType::Walk);
  EXPECT_LT(glm::length(z->Agent->destination() - dest), 0.01f);
  d.SetTask(EMoveTaskType::Waring, engine::Vec3(0, 0, -10), ENavMoveType::Run);
  EXPECT_LT(Flat(z->Agent->destination(), {0, 0, -10}), 0.1f);
  EXPECT_FLOAT_EQ(z->Agent->speed, z->RunSpeed());
}

TEST_F(BehaviourTest, PatrolPointsAreNeverWithinFourUnits) {
  ZombieNormal* z = Zombie(1, {2, 0, 2});
  ASSERT_NE(z, nullptr);
  z->GuardPos = {0, 0, 0};
  for (int i = 0; i < 200; ++i) {
    const engine::Vec3 p = z->GetPatrolPos();
    ASSERT_GT(Flat(p, z->node().position()), 4.f);
    ASSERT_LE(std::abs(p.x), 6.01f);
    ASSERT_LE(std::abs(p.z), 6.01f);
  }
  // Far from any mesh the character stays put.
  z->GuardPos = {500, 0, 500};
  const engine::Vec3 stay = z->GetPatrolPos();
  EXPECT_LT(glm::length(stay - z->node().position()), 1e-4f);
}

// Two strollers pressed against each other in a narrow way stood there for good: a zombie held
// in place on its way to a patrol point gives the walk up within a few seconds and stands,
// then paces on elsewhere.
TEST_F(BehaviourTest, AStrollingZombieThatCannotMakeAStepGivesTheWalkUp) {
  Pin(EGameModeType::ZombieClear, 1, true);
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  for (int i = 0; i < 60 * 10 && !(z->CurAniState == EZombieAniState::Walk && z->MoveTaskDrive->IsCurTask(EMoveTaskType::Patrol)); ++i)
    Frames(1);
  ASSERT_EQ(z->CurAniState, EZombieAniState::Walk);
  const engine::Vec3 point = z->Agent->destination();
  const engine::Vec3 hold = z->node().position();
  bool gaveUp = false;
  for (int i = 0; i < 60 * 5 && !gaveUp; ++i) {
    z->node().setPosition(hold);
    Frames(1);
    gaveUp = z->CurAniState != EZombieAniState::Walk || Flat(z->Agent->destination(), point) > 0.1f;
  }
  EXPECT_TRUE(gaveUp) << "it still walks for the point it cannot reach";
  EXPECT_LT(Flat(z->node().position(), hold), 0.5f);
}

// The stage checks judge where a pacing zombie can be seen by how far its patrols take it:
// past the patrol radius to the corners of the square the points are drawn in, and a whole
// radius further where the draw falls off the walkable ground, but never beyond the reach
// CharacterNpc::PatrolReach() gives them.
TEST_F(BehaviourTest, PatrolsReachTheCornersOfTheirSquareAndARadiusOffTheGroundThereNoFarther) {
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  const float r = z->PatrolRadius();
  z->GuardPos = {0, 0, 0};
  float farthest = 0.f;
  for (int i = 0; i < 2000; ++i) farthest = std::max(farthest, Flat(z->GetPatrolPos(), z->GuardPos));
  EXPECT_GT(farthest, r * 1.3f) << "open ground: out towards the square's corners";
  EXPECT_LE(farthest, r * 1.4143f);

  // Buildings over the ground round the guard but for its own corner (x, z < 1.5) and the
  // ground beyond the square's far corner (x, z > 8.5): a draw near that corner lands in a
  // building and is moved out to the far ground, up to a radius on.
  engine::NavMeshInput in;
  in.addGround({0, 0, 0}, 80, 80);
  in.addObstacle({-15.75f, 2, 20.75f}, {48.5f, 4, 38.5f});
  in.addObstacle({20.75f, 2, -15.75f}, {38.5f, 4, 48.5f});
  auto built = engine::NavMeshBuilder::build(in);
  ASSERT_TRUE(built.mesh) << built.error;
  engine::NavWorld::current()->setMesh(built.mesh);
  farthest = 0.f;
  for (int i = 0; i < 4000; ++i) farthest = std::max(farthest, Flat(z->GetPatrolPos(), z->GuardPos));
  EXPECT_GT(farthest, r * 2.f) << "off the ground at the corner: on to the pad";
  EXPECT_LE(farthest, CharacterNpc::PatrolReach(r) + 0.01f);
  EXPECT_NEAR(CharacterNpc::PatrolReach(), 14.49f, 0.01f);
}

TEST_F(BehaviourTest, StrikeDistancesAreHorizontal) {
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  RefugeeNpc* r = Refugee(100, {1.3f, 0, 0});
  ASSERT_TRUE(z && r);
  struct Case {
    engine::Vec3 at;
    bool player;
    bool inReach;
  } cases[] = {
      {{1.37f, 0, 0}, false, true}, {{1.40f, 0, 0}, false, false}, {{1.0f, 3.f, 0.9f}, false, true},
      {{5.0f, 0, 0}, true, true},   {{5.2f, 0, 0}, true, false},   {{3.f, 8.f, 4.f}, true, true},
  };
  for (const auto& c : cases) {
    r->node().setPosition(c.at);
    CharacterMsg::Player = c.player ? r : nullptr;  // the refugee's body stands in for the player
    z->LockAttackTarget = r;
    EXPECT_EQ(z->CheckAttackDic(), c.inReach) << c.at.x << "," << c.at.y << "," << c.at.z << " player " << c.player;
    EXPECT_FLOAT_EQ(z->attackDic, c.player ? 5.1f : 1.38f);
  }
  CharacterMsg::Player = nullptr;
}

TEST_F(BehaviourTest, AZombieRunningToAnAlarmIgnoresRefugees) {
  Pin(EGameModeType::RefugeeSiege, 1, true);
  ZombieNormal* z = Zombie(1, {0, 0, 0});
  ASSERT_NE(z, nullptr);
  Frames(5);
  z->AlarmTraceToPos({0, 0, 20});
  Frames(20);
  ASSERT_EQ(z->CurAniState, EZombieAniState::Run);
  ASSERT_TRUE(z->MoveTaskDrive->IsCurTask(EMoveTaskType::Waring));
  // A refugee right beside its path.
  RefugeeNpc* r = Refugee(100, {1.f, 0, z->node().position().z + 2.f});
  ASSERT_NE(r, nullptr);
  r->SetInvincible(true);
  for (int i = 0; i < 60 * 12 && z->MoveTaskDrive->IsCurTask(EMoveTaskType::Waring); ++i) {
    Frames(1);
    ASSERT_NE(z->CurAniState, EZombieAniState::AttackBegin);
  }
  EXPECT_LT(Flat(z->node().position(), {0, 0, 20}), 1.5f) << "it reached the alarm";
}

TEST_F(BehaviourTest, RefugeesFreezeNearAZombieAndWalkOnOnceItIsGone) {
  Pin(EGameModeType::RefugeeSiege, 1, true);
  GameSceneMsg::Exits = {{0, 0, 30}};
  RefugeeNpc* r = Refugee(100, {0, 0, 0});
  ASSERT_NE(r, nullptr);
  Frames(40);
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  Frames(60);
  ASSERT_EQ(r->CurAniState, ERefugeeState::Walk);
  const float z0 = r->node().position().z;
  EXPECT_GT(z0, 0.3f);
  // A zombie ahead within 4 units: the refugee stops and stares.
  ZombieNormal* z = Zombie(1, {0, 0, z0 + 3.5f});
  ASSERT_NE(z, nullptr);
  z->SetInvincible(false);
  Frames(30);
  EXPECT_EQ(r->CurAniState, ERefugeeState::Terrified);
  const engine::Vec3 stood = r->node().position();
  Frames(60);
  EXPECT_LT(Flat(r->node().position(), stood), 0.15f);
  // Gone: it walks on to the same exit.
  z->UnderAttack(nullptr, EHitBodyPartType::Head, 100);
  Frames(120);
  EXPECT_EQ(r->CurAniState, ERefugeeState::Walk);
  EXPECT_GT(r->node().position().z, stood.z + 0.5f);
}

TEST_F(BehaviourTest, AChainOfThreeBarrelsWaitsEDelay1PerUnitAndOnlyInsideTheRadius) {
  Pin(EGameModeType::ZombieClear, 1, true);
  // The barrel row of the item table.
  const DtStageItemData* row = nullptr;
  for (const auto& [id, r] : DtStageItem::Data())
    if (r.prefab == "pkObj_ExplosiveBarrel") row = &r;
  ASSERT_NE(row, nullptr);
  ASSERT_GT(row->eRadius, 3.f);
  std::vector<ExplosionBarrel*> barrels;
  const float gap = row->eRadius * 0.75f;
  const float xs[] = {0.f, gap, 2 * gap, 2 * gap + row->eRadius};  // the last one exactly at the radius
  for (float x : xs) {
    auto rec = std::make_shared<EditorStageObjData>();
    rec->id = row->id;
    rec->birthPos = {x, 0, 10};
    PoolItemMsg::GetObj(row->prefab, GameFsm::SceneTf(), nullptr, std::make_shared<StageObjCreateData>(rec),
                        [&](PrefabObject* o) { barrels.push_back(dynamic_cast<ExplosionBarrel*>(o)); });
  }
  for (int i = 0; i < 30 && barrels.size() < 4; ++i) Frames(1);
  ASSERT_EQ(barrels.size(), 4u);
  // A zombie exactly at the radius from the first barrel survives; one inside dies as a body hit.
  ZombieNormal* inside = Zombie(1, {0, 0, 10 + row->eRadius * 0.5f});
  ZombieNormal* edge = Zombie(1, {0, 0, 10 - row->eRadius});
  ASSERT_TRUE(inside && edge);
  Frames(2);
  for (ZombieNormal* z : {inside, edge}) z->SetAgentState(false);  // they stand where they were put
  inside->node().setPosition({0, 0, 10 + row->eRadius * 0.5f});
  edge->node().setPosition({0, 0, 10 - row->eRadius});
  std::vector<double> blasts(4, -1);
  const double t0 = engine::Time::time();
  barrels[0]->UnderAttack(100000, 0.f);
  for (int f = 0; f < 60 * 6; ++f) {
    Frames(1);
    for (size_t i = 0; i < 4; ++i)
      if (blasts[i] < 0 && !barrels[i]->IsActive) blasts[i] = engine::Time::time() - t0;
  }
  ASSERT_GT(blasts[0], 0);
  ASSERT_GT(blasts[1], 0);
  ASSERT_GT(blasts[2], 0);
  // Each blast lands 0.1 s after its explosion; the next one waits eDelay1 × its distance.
  const double step = row->eDelay1 * gap + 0.1;
  EXPECT_NEAR(blasts[1] - blasts[0], step, 0.04) << blasts[0] << " " << blasts[1] << " " << blasts[2];
  EXPECT_NEAR(blasts[2] - blasts[1], step, 0.04) << blasts[0] << " " << blasts[1] << " " << blasts[2];
  EXPECT_LT(blasts[3], 0) << "a barrel exactly at the radius does not go off";
  EXPECT_TRUE(inside->IsDead);
  EXPECT_FALSE(inside->IsHeadDeath);
  EXPECT_FALSE(edge->IsDead);
}

}  // namespace
