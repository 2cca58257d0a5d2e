/*
 * Plays battles to their end through pooled mode objects in a running game, while a fake stage
 * supplies kills, characters and the attacker. A test starts a mode with Mode, feeds it shots,
 * deaths or arrivals as events, or stops it directly, and reads the result from static state in
 * GameModeBase. The end comes in two steps: GameFsmBattleEnd picks what the last camera looks at,
 * and GameBattleSettlement tracks the result and opens the win or loss page.
 */
#include "game/battle/GameModeBase.h"

#include <gtest/gtest.h>

#include "support/EventBusTestAccess.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/GmRefugeeSiege.h"
#include "game/battle/GmZombieSiege.h"
#include "game/battle/IBattleStage.h"
#include "game/battle/MissionModel.h"
#include "game/battle/PlayerModel.h"
#include "game/characters/IAttack.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolLogicMsg.h"
#include "game/stage/StageEvents.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

// A character stand-in: something to look at.
class FakeCharacter : public IAttack {
 public:
  explicit FakeCharacter(const char* name) : head(std::string(name) + "Head"), body(std::string(name) + "Body") {}
  // Every part except the head resolves to the body node, so comparing addresses shows which of
  // the two the camera was given.
  engine::Node* GetLookTf(EHitBodyPartType part) override { return part == EHitBodyPartType::Head ? &head : &body; }
  engine::Node* RootNode() override { return &body; }
  engine::Node head, body;
};

// A zombie on the bus: the exit event carries the character itself.
struct FakeZombiePayload : IEventData {
  explicit FakeZombiePayload(FakeCharacter* w) : who(w) {}
  FakeCharacter* who;
};

// The battle's characters as a test sets them.
class FakeStage : public IBattleStage {
 public:
  // Both loaders call done before they return and note their turn in loads. Mode relies on this
  // when it expects its placed flag right after InitModeData.
  void LoadCharacters(GamePrefabObject* parent, std::function<void()> done) override {
    loadParent = parent;
    loads.push_back("characters");
    done();
  }
  void LoadStageObjects(std::function<void()> done) override {
    loads.push_back("objects");
    done();
  }
  int32_t KillZombieCount() const override { return kills; }
  int32_t HeadKillZombieCount() const override { return headKills; }
  EdBattleDeathData& DeathData() override { return death; }
  IAttack* CurRefugee() const override { return refugee; }
  IAttack* CurDeathRefugee() const override { return deadRefugee; }
  IAttack* RefugeeAttacker() const override { return attacker; }
  IAttack* AsZombie(IEventData& payload) const override {
    // The payload's type is tested at run time, so event data of another type gives null instead
    // of a bad cast.
    auto* z = dynamic_cast<FakeZombiePayload*>(&payload);
    return z ? z->who : nullptr;
  }
  // Only the current attacker can count as a zombie, and only with the flag set, so one character
  // can be played as a zombie or as something else.
  bool IsZombie(IAttack* who) const override { return who == attacker && attackerIsZombie; }
  engine::Node* LookTf(IAttack* who, bool head) const override {
    return who->GetLookTf(head ? EHitBodyPartType::Head : EHitBodyPartType::Body);
  }
  void WinGrowl(IAttack* zombie) override { growls.push_back(zombie); }
  std::vector<Zombie> Zombies() const override { return {}; }
  std::vector<StageItem> StageItems() const override { return {}; }

  int32_t kills = 0, headKills = 0;
  EdBattleDeathData death;
  IAttack* refugee = nullptr;
  IAttack* deadRefugee = nullptr;
  IAttack* attacker = nullptr;
  bool attackerIsZombie = false;
  std::vector<IAttack*> growls;
  std::vector<std::string> loads;
  GamePrefabObject* loadParent = nullptr;
};

// Only the list lengths matter to these tests, so the entries stay default ones. The counts must
// not be negative, because the cast to size_t would make them huge.
std::shared_ptr<StageSo> StageWith(int zombies, int refugees) {
  auto s = std::make_shared<StageSo>();
  s->Zombies.resize(static_cast<size_t>(zombies));
  s->Refugees.resize(static_cast<size_t>(refugees));
  return s;
}

class GameModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    // Installed after the start-up, so that its records hold only what the test's own mode asks
    // for.
    IBattleStage::Set(&stage);
    EventSystemEx::Register<EGameEvent::NextMission>(EventSystemEx::EventHandler::Bind(this, &kNext, [this] { ++nextMissions; }));
    // Keeps just the payload's address. It is compared with the stage's death record and not read.
    EventSystemEx::Register<EGameEvent::SyncBattleData>(
        EventSystemEx::PayloadHandler::Bind(this, &kData, [this](void*, IEventData& d) { battleData = &d; }));
  }
  void TearDown() override {
    // The stage is a member of this fixture, so the static pointer to it has to be cleared before
    // the fixture goes. The mode state is static as well and would otherwise carry over into the
    // next test.
    IBattleStage::Set(nullptr);
    GameModeBase::ResetForTests();
    GmZombieSiege::ResetForTests();
    game.reset();
  }
  // A live mode object from its template, started on a stage with this many placed characters.
  GameModeBase* Mode(const char* key, int zombies, int refugees = 0) {
    // The pool may deliver the object after the call has returned, so up to 30 frames run until
    // the callback has filled this local. An object that is not a GameModeBase leaves it null,
    // which fails the check and returns null to the caller.
    GameModeBase* mode = nullptr;
    PoolLogicMsg::InstanceLogic(key, [&](PrefabObject* o) { mode = dynamic_cast<GameModeBase*>(o); });
    for (int i = 0; i < 30 && !mode; ++i) game->Frames(1);
    EXPECT_NE(mode, nullptr) << key;
    if (!mode) return nullptr;
    bool placed = false;
    // Has to be set before InitModeData, which takes the placed counts from it.
    GameModeBase::StageForTests = StageWith(zombies, refugees);
    mode->InitModeData([&] { placed = true; });
    EXPECT_TRUE(placed);
    return mode;
  }
  // Each event stands for one bullet used, the number that the star rating is worked out from.
  void Shots(int n) {
    for (int i = 0; i < n; ++i) EventSystemEx::Send<EGameEvent::SyncConsumeBullet>();
  }
  bool Tracked(const std::string& name) const {
    for (auto& e : game->analytics.events)
      if (e.name == name) return true;
    return false;
  }
  // A page opens some frames after the event that asks for it, so this looks once a frame for 20
  // frames and then gives up with null.
  template <typename T> T* OpenPage() {
    for (int i = 0; i < 20; ++i) {
      game->Frames(1);
      if (T* p = FindPage<T>(game->engine().world().persistentRoot())) return p;
    }
    return nullptr;
  }
  // Searches depth first. A page counts only if its component is active and its node is active in
  // the hierarchy, so a hidden one is passed over and the search goes on below it.
  template <typename T> static T* FindPage(engine::Node& n) {
    if (auto* c = n.getComponent<T>(); c && c->IsActive && n.activeInHierarchy()) return c;
    for (auto& ch : n.children())
      if (T* p = FindPage<T>(*ch)) return p;
    return nullptr;
  }

  // Only the addresses of these two matter: they give the fixture's two handlers distinct keys.
  static inline char kNext, kData;
  std::unique_ptr<GameHarness> game;
  FakeStage stage;
  int nextMissions = 0;
  IEventData* battleData = nullptr;
};

TEST_F(GameModeTest, StarsCountTheShotsAgainstThePlacedZombies) {
  struct Case {
    int zombies, shots, stars;
  };
  // Up to one shot per placed zombie keeps 3 stars, up to two keep 2, and more leave 1, so for 12
  // zombies the edges lie at 12/13 and 24/25. With no zombies both limits are 0: no shot still
  // earns 3, and a single one drops straight to 1.
  const Case cases[] = {{12, 0, 3}, {12, 12, 3}, {12, 13, 2}, {12, 24, 2}, {12, 25, 1}, {0, 0, 3}, {0, 1, 1}, {1, 2, 2}};
  GameModeBase* mode = Mode("pkLgcGmZombieClear", 0);
  ASSERT_NE(mode, nullptr);
  for (const Case& c : cases) {
    GameModeBase::StageForTests = StageWith(c.zombies, 0);
    // One mode object serves all the rows, and a null callback is accepted when nobody waits for
    // the placing.
    mode->InitModeData(nullptr);  // a new battle counts from 0
    EXPECT_EQ(GameModeBase::ConsumeBullet(), 0);
    Shots(c.shots);
    EXPECT_EQ(GameModeBase::GetStarLevel(), c.stars) << c.zombies << " zombies, " << c.shots << " shots";
  }
}

TEST_F(GameModeTest, AStageIsPlacedUnderTheModeObjectBeforeTheModeCallRuns) {
  GameModeBase* mode = Mode("pkLgcGmZombieClear", 3);
  ASSERT_NE(mode, nullptr);
  // Exact equality also shows that one InitModeData loads each group once, characters first.
  EXPECT_EQ(stage.loads, (std::vector<std::string>{"characters", "objects"}));
  EXPECT_EQ(stage.loadParent, mode->CurGamePrefab);
  EXPECT_EQ(GameModeBase::CurPrefabObject, mode->CurGamePrefab);
}

TEST_F(GameModeTest, AWinPaysKillsAndHeadShotsOnceWhenThePageHasFadedIn) {
  MissionModel::SetCurMissionId(7);
  ASSERT_NE(Mode("pkLgcGmZombieClear", 12), nullptr);
  stage.kills = 7;
  stage.headKills = 3;
  Shots(12);
  const int32_t coins0 = PlayerModel::CurCoin();
  // This only decides the battle. The settlement event below then moves the mission on, passes on
  // the death record, tracks the win and opens the page.
  GameModeBase::GameStopController(EBattleEndType::WinZombieAllDeath, nullptr);
  EXPECT_TRUE(GameModeBase::BattleWin);
  EventSystemEx::Send<EGameEvent::GameBattleSettlement>();

  EXPECT_EQ(nextMissions, 1);
  EXPECT_EQ(battleData, &stage.death) << "the bestiary gets the battle's death record";
  EXPECT_TRUE(Tracked("battleWin"));
  EXPECT_TRUE(Tracked("PassLevel7"));
  UiGameWin* page = OpenPage<UiGameWin>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(UiGameWin::SettlementData().MissionId, 7);
  // 7 kills give 140, so 20 each, and 3 head shots give 30, so 10 each. 12 shots at 12 zombies
  // keep 3 stars, which add no coins: the payment is 140 + 30 = 170.
  EXPECT_EQ(UiGameWin::SettlementData().Get(EGameWinItemType::Mission), 140);
  EXPECT_EQ(UiGameWin::SettlementData().Get(EGameWinItemType::HeadShot), 30);
  EXPECT_EQ(UiGameWin::SettlementData().Get(EGameWinItemType::StarLevel), 3);
  EXPECT_EQ(PlayerModel::CurCoin(), coins0) << "nothing before the fade-in";
  game->Frames(60);
  EXPECT_EQ(PlayerModel::CurCoin(), coins0 + 170);
  // The page still names the mission just won, although NextMission has already gone out.
  EXPECT_EQ(page->tMission->text(), "MISSION 7");
  // Showing the page again (another page closed over it) pays nothing more.
  page->ResetShowUi();
  game->Frames(60);
  EXPECT_EQ(PlayerModel::CurCoin(), coins0 + 170);
}

TEST_F(GameModeTest, PassLevelEventsOnlyForTheListedMissions) {
  for (int id = 1; id <= 51; ++id) {
    game->analytics.events.clear();
    // Called directly, so that 51 missions need no battles. The loop runs one past 50, the last
    // listed mission.
    GameModeBase::AfDotting(id, 2);
    const bool listed = id == 1 || id == 2 || id == 3 || id == 5 || id == 7 || id == 10 || id == 15 || id == 20 || id == 30 || id == 50;
    // A listed mission sends a second event, whose name holds the level, so its parameters carry
    // only the stars. The assert also protects the indexing below.
    ASSERT_EQ(game->analytics.events.size(), listed ? 2u : 1u) << id;
    EXPECT_EQ(game->analytics.events[0].name, "battleWin");
    EXPECT_EQ(game->analytics.events[0].params, (engine::AnalyticsParams{{"stageLevel", std::to_string(id)}, {"starCount", "2"}}));
    if (listed) {
      EXPECT_EQ(game->analytics.events[1].name, "PassLevel" + std::to_string(id));
      EXPECT_EQ(game->analytics.events[1].params, (engine::AnalyticsParams{{"starCount", "2"}}));
    }
  }
}

TEST_F(GameModeTest, ALossAdvancesNothingAndPaysNothing) {
  MissionModel::SetCurMissionId(4);
  ASSERT_NE(Mode("pkLgcGmZombieClear", 5), nullptr);
  stage.kills = 4;
  FakeCharacter killer("Killer");
  const int32_t coins0 = PlayerModel::CurCoin();
  // The death event alone ends the battle as a loss. The attacker it carries becomes the camera's
  // target at GameFsmBattleEnd.
  EventSystemEx::Send<EGameEvent::PlayerDeath>(EdAttacker(&killer));
  EXPECT_FALSE(GameModeBase::BattleWin);
  EXPECT_EQ(GameModeBase::BattleEndType(), EBattleEndType::FailedPlayerDeath);
  EventSystemEx::Send<EGameEvent::GameFsmBattleEnd>();
  EXPECT_EQ(GameModeBase::GameOverCameraInfo.LookAtType, ELookAtType::PlayerDeath);
  EXPECT_EQ(GameModeBase::GameOverCameraInfo.TfTarget, &killer.body);
  EventSystemEx::Send<EGameEvent::GameBattleSettlement>();
  EXPECT_EQ(nextMissions, 0);
  // Even with 4 kills, a loss sends no battle data.
  EXPECT_EQ(battleData, nullptr);
  EXPECT_EQ(MissionModel::CurMissionId(), 4);
  EXPECT_TRUE(Tracked("battleFail"));
  EXPECT_FALSE(Tracked("battleWin"));
  UiGameFailed* page = OpenPage<UiGameFailed>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->txtInfo->text(), "GAME OVER");
  EXPECT_TRUE(engine::AdNetwork::isMRecShown()) << "the loss page shows the MREC";
  game->Frames(60);
  // The same 60 frames that pay out after a win bring nothing here.
  EXPECT_EQ(PlayerModel::CurCoin(), coins0);
}

TEST_F(GameModeTest, TheFirstZombieInAnExitLosesAZombieSiege) {
  ASSERT_NE(Mode("pkLgcGmZombieSiege", 6), nullptr);
  FakeCharacter first("First"), second("Second");
  // The test access lets the fixture's own payload type through, and FakeStage::AsZombie turns it
  // back into the character.
  EventSystemExTestAccess::Send(EGameEvent::ZombieEnterSafeHouse, FakeZombiePayload(&first));
  EXPECT_FALSE(GameModeBase::BattleWin);
  EXPECT_EQ(GameModeBase::BattleEndType(), EBattleEndType::FailedZombieHouse);
  EXPECT_EQ(GmZombieSiege::EnterZombie(), &first);
  // The battle is decided: a second arrival changes nothing.
  EventSystemExTestAccess::Send(EGameEvent::ZombieEnterSafeHouse, FakeZombiePayload(&second));
  EXPECT_EQ(GmZombieSiege::EnterZombie(), &first);
  EventSystemEx::Send<EGameEvent::GameFsmBattleEnd>();
  EXPECT_EQ(GameModeBase::GameOverCameraInfo.LookAtType, ELookAtType::LiveZombie);
  EXPECT_EQ(GameModeBase::GameOverCameraInfo.TfTarget, &first.body);
  // Two zombies arrived, but only the one that decided the battle growls.
  EXPECT_EQ(stage.growls, (std::vector<IAttack*>{&first}));
}

TEST_F(GameModeTest, ADecidedBattleIsNotTurnedRound) {
  ASSERT_NE(Mode("pkLgcGmRefugeeProtect", 4, 2), nullptr);
  GameModeBase::GameStopController(EBattleEndType::WinZombieAllDeath, nullptr);
  GameModeBase::GameStopController(EBattleEndType::FailedRefugeDeath, nullptr);
  EXPECT_TRUE(GameModeBase::BattleWin);
  EXPECT_EQ(GameModeBase::BattleEndType(), EBattleEndType::WinZombieAllDeath);
  // Next battle: a value outside the enum raises, and BattleWin keeps its value.
  Mode("pkLgcGmRefugeeProtect", 4, 2)->PrefabDestroy();
  EXPECT_THROW(GameModeBase::GameStopController(static_cast<EBattleEndType>(7), nullptr), std::out_of_range);
  // Still true from the win above: neither starting another battle nor the call that raised has
  // cleared it.
  EXPECT_TRUE(GameModeBase::BattleWin);
}

TEST_F(GameModeTest, RefugeeModesLookAtTheZombieThatKilledTheRefugee) {
  FakeCharacter zombie("Zombie"), dead("Dead"), alive("Alive");
  struct Case {
    const char* key;
    bool win;
    IAttack* attacker;
    bool attackerIsZombie;
    ELookAtType type;
    engine::Node* target;
    bool growl;
  };
  // On a loss the camera takes the attacker if it is a zombie, which then growls; otherwise it
  // falls back to the dead refugee's body, with no growl. A won siege looks at a living refugee's
  // head.
  const Case cases[] = {
      {"pkLgcGmRefugeeProtect", false, &zombie, true, ELookAtType::LiveZombie, &zombie.body, true},
      {"pkLgcGmRefugeeSiege", false, &zombie, true, ELookAtType::LiveZombie, &zombie.body, true},
      {"pkLgcGmRefugeeProtect", false, &zombie, false, ELookAtType::DeathRefugee, &dead.body, false},
      {"pkLgcGmRefugeeSiege", true, nullptr, false, ELookAtType::LiveRefugee, &alive.head, false},
  };
  for (const Case& c : cases) {
    GameModeBase* mode = Mode(c.key, 3, 2);
    ASSERT_NE(mode, nullptr);
    stage.attacker = c.attacker;
    stage.attackerIsZombie = c.attackerIsZombie;
    // Both refugees are set in every row, so the target follows from the result and the attacker,
    // not from which pointer happens to be filled.
    stage.deadRefugee = &dead;
    stage.refugee = &alive;
    stage.growls.clear();
    GameModeBase::GameStopController(c.win ? EBattleEndType::WinRefugeHouse : EBattleEndType::FailedRefugeDeath, nullptr);
    EventSystemEx::Send<EGameEvent::GameFsmBattleEnd>();
    EXPECT_EQ(GameModeBase::GameOverCameraInfo.LookAtType, c.type) << c.key;
    EXPECT_EQ(GameModeBase::GameOverCameraInfo.TfTarget, c.target) << c.key;
    EXPECT_EQ(stage.growls.size(), c.growl ? 1u : 0u) << c.key;
    mode->PrefabDestroy();  // one mode per battle, as LoadStage keeps it
  }
}

TEST_F(GameModeTest, ARefugeeSiegeIsWonWhenEveryPlacedRefugeeIsOut) {
  ASSERT_NE(Mode("pkLgcGmRefugeeSiege", 5, 3), nullptr);
  // The payload carries nothing, so the mode can only be counting arrivals, not checking who came.
  struct Dummy : IEventData {};
  EventSystemExTestAccess::Send(EGameEvent::RefugeeEnterSafeHouse, Dummy{});
  EventSystemExTestAccess::Send(EGameEvent::RefugeeEnterSafeHouse, Dummy{});
  // 3 placed less 2 arrived leaves 1, so the siege is still open; the third arrival brings it to 0
  // and wins.
  EXPECT_EQ(GmRefugeeSiege::UnEnterExitCount(), 1);
  // Still the state the fixture started in, so two arrivals have not moved the flow on.
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::EnterRefuge);
  EventSystemExTestAccess::Send(EGameEvent::RefugeeEnterSafeHouse, Dummy{});
  EXPECT_TRUE(GameModeBase::BattleWin);
  EXPECT_EQ(GameModeBase::BattleEndType(), EBattleEndType::WinRefugeHouse);
}

}  // namespace
