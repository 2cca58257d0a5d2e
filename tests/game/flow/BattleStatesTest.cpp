#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/scene/Node.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/IBattleStage.h"
#include "game/characters/IAttack.h"
#include "game/core/EventSystemEx.h"
#include "game/data/GameGuideModel.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolEvents.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiGuide.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

// One zombie of a kind never introduced: the guide has something to show.
class OneZombieStage : public IBattleStage {
 public:
  class Z : public IAttack {
   public:
    engine::Node* GetLookTf(EHitBodyPartType) override { return &n; }
    engine::Node* RootNode() override { return &n; }
    engine::Node n{"Zombie"};
  } zombie;
  int32_t kind = 3;
  void LoadCharacters(GamePrefabObject*, std::function<void()> done) override { done(); }
  void LoadStageObjects(std::function<void()> done) override { done(); }
  int32_t KillZombieCount() const override { return 0; }
  int32_t HeadKillZombieCount() const override { return 0; }
  EdBattleDeathData& DeathData() override { return death; }
  IAttack* CurRefugee() const override { return nullptr; }
  IAttack* CurDeathRefugee() const override { return nullptr; }
  IAttack* RefugeeAttacker() const override { return nullptr; }
  IAttack* AsZombie(IEventData&) const override { return nullptr; }
  bool IsZombie(IAttack*) const override { return true; }
  engine::Node* LookTf(IAttack* who, bool) const override { return who->RootNode(); }
  void WinGrowl(IAttack*) override {}
  std::vector<Zombie> Zombies() const override { return {{const_cast<Z*>(&zombie), kind}}; }
  std::vector<StageItem> StageItems() const override { return {}; }
  EdBattleDeathData death;
};

class BattleStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    auto note = [this](int id) { return [this, id] { sends.push_back(id); }; };
    auto noteEx = [this](int id) { return [this, id](void*, IEventData&) { sends.push_back(id); }; };
    EventSystemEx::Register<EGameEvent::SyncUiHeadState>(EventSystemEx::PayloadHandler::Bind(this, &kOp[0], noteEx(48)));
    EventSystemEx::Register<EGameEvent::GameFsmBattleEnter>(EventSystemEx::EventHandler::Bind(this, &kOp[1], note(11)));
    EventSystemEx::Register<EGameEvent::ShowUiMission>(EventSystemEx::EventHandler::Bind(this, &kOp[2], note(62)));
    EventSystemEx::Register<EGameEvent::RequestSwitchWeapon>(
        EventSystemEx::PayloadHandler::Bind(this, &kOp[3], [this](const EdSwitchWeapon& sw) {
          sends.push_back(31);
          EXPECT_EQ(sw.GameFsmState, EGameFsmState::BattleEnter);
          loadCall = sw.LoadCall;
        }));
    EventSystemEx::Register<EGameEvent::WeaponEnterTakOut>(EventSystemEx::EventHandler::Bind(this, &kOp[4], note(82)));
  }
  void TearDown() override {
    IBattleStage::Set(nullptr);
    game.reset();
  }
  // From the hub to BattleEnter (the stage's content is placed by the game mode).
  void EnterBattle() {
    GameFsm::LoadScene();
    ASSERT_TRUE(game->RunUntilState("LoadStage"));
    sends.clear();
    GameFsm::BattleEnter();
    ASSERT_TRUE(game->RunUntilState("BattleEnter", 10));
  }
  static inline char kOp[5];
  std::unique_ptr<GameHarness> game;
  std::vector<int> sends;
  std::function<void()> loadCall;
};

TEST_F(BattleStatesTest, BattleEnterSendsInOrderAndTheTakeOutFollowsTheWeapon) {
  EnterBattle();
  ASSERT_TRUE(loadCall) << "the weapon request carries the take-out";
  // The player's controller brings the weapon in and then runs the take-out call, once. The
  // held gun was made at start-up and waits ready in its pool, so its take-out (82) runs inside
  // the weapon request's send (31), before this test's own handler of it.
  game->Frames(120);
  EXPECT_EQ(sends, (std::vector<int>{48, 11, 62, 82, 31}));
}

TEST_F(BattleStatesTest, WithAGuideTheBattleGoesOnOnlyAfterTheCardAndTheMoveBack) {
  OneZombieStage stage;
  IBattleStage::Set(&stage);
  EnterBattle();
  ASSERT_TRUE(GameGuideModel::CurGuide().has_value());
  EXPECT_EQ(GameGuideModel::CurGuide()->GuideType, EGuideType::Zombie);
  EXPECT_EQ(GameGuideModel::CurGuide()->GuideKey, 3);
  // The view glides to the zombie (1 s), then the card opens; nothing goes on meanwhile.
  game->Frames(90);
  EXPECT_EQ(sends, (std::vector<int>{48}));
  UiGuide* card = nullptr;
  std::function<void(engine::Node&)> find = [&](engine::Node& n) {
    if (auto* c = n.getComponent<UiGuide>(); c && c->IsActive) card = c;
    for (auto& ch : n.children()) find(*ch);
  };
  find(game->engine().world().persistentRoot());
  ASSERT_NE(card, nullptr) << "the guide card is open";
  // The desktop aim key stands for the aim button, which is not on screen yet: pressing it
  // over the card does not start the battle behind the player's back.
  static const engine::KeyCode space = engine::Keys::fromName("Space");
  engine::Input::queue(engine::InputEvent::keyDown(space));
  game->Frames(1);
  engine::Input::queue(engine::InputEvent::keyUp(space));
  game->Frames(2);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::BattleEnter);
  card->BtClose();
  EXPECT_EQ(sends, (std::vector<int>{48})) << "GuideFinish first moves the player back";
  EXPECT_EQ(GameGuideModel::Data().Zombies, (std::vector<int32_t>{3}));
  game->Frames(50);  // the 0.6 s move
  ASSERT_GE(sends.size(), 5u);
  EXPECT_EQ(std::vector<int>(sends.begin(), sends.begin() + 3), (std::vector<int>{48, 11, 62}));
  // The gun was made under the loading cover and waits ready in its pool, so its take-out
  // (82) runs inside the weapon request's send (31), before this test's own handler of it.
  EXPECT_EQ(std::count(sends.begin(), sends.end(), 31), 1);
  EXPECT_EQ(std::count(sends.begin(), sends.end(), 82), 1);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::BattleEnter);
}

TEST_F(BattleStatesTest, AnIntroducedKindIsNotShownAgain) {
  OneZombieStage stage;
  IBattleStage::Set(&stage);
  GameGuideModel::Data().Zombies = {3};
  GameGuideModel::Data().Headshot = true;
  EnterBattle();
  EXPECT_FALSE(GameGuideModel::CurGuide().has_value());
  ASSERT_GE(sends.size(), 4u);
  EXPECT_EQ(std::vector<int>(sends.begin(), sends.begin() + 4), (std::vector<int>{48, 11, 62, 82})) << "no card: the gun comes out at once";
}

TEST_F(BattleStatesTest, BattleClearSendsItsStepsAndBattlingPlaysTheScene) {
  EnterBattle();
  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
  ASSERT_TRUE(game->RunUntilState("Battling", 5));
  std::vector<std::string> music;
  char key;
  EventSystemEx::Register<EGameEvent::PlayMusic>(
      EventSystemEx::PayloadHandler::Bind(this, &key, [&](const EventString& d) { music.push_back(d.Value); }));
  GameFsm::BattleEnd();
  ASSERT_TRUE(game->RunUntilState("BattleEnd", 5));
  GameFsm::BattleFailed();
  ASSERT_TRUE(game->RunUntilState("LoadStage", 10));
  EXPECT_EQ(music, (std::vector<std::string>{"Refuge"})) << "leaving BattleClear";
  EventSystemEx::UnRegister<EGameEvent::PlayMusic>(EventSystemEx::PayloadHandler::Bind(this, &key, [](const EventString&) {}));
}

}  // namespace
