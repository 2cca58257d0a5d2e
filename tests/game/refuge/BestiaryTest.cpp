// The bestiary: a won battle's kills are recorded per zombie kind, a kind is discovered (and
// its first notes shown) at refugeDes1 kills and its second notes at refugeDes2, the lobby
// badge counts the kinds discovered but not yet read, and reading a kind's notes clears its
// mark for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleEvents.h"
#include "game/characters/CharacterFigure.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/data/CreaturesModel.h"
#include "game/data/DtZombie.h"
#include "game/flow/FlowEvents.h"
#include "game/data/LdCenter.h"
#include "game/data/SerializedPrefs.h"
#include "game/pool/AtlasManager.h"
#include "game/pool/GamePrefabObject.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/RefugesMsg.h"
#include "game/refuge/UiRedState.h"
#include "game/refuge/UiRefugeCreatures.h"
#include "game/refuge/UiRefugeCreaturesCell.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/refuge/ZombieDna.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiManager.h"
#include "support/HubFixture.h"
#include "support/UiQueries.h"

namespace {

// Drives the bestiary from battle result to screen on a running hub. WinBattle sends the kills as
// an event, CreaturesModel adds them up and keeps the unread marks, and Open changes the room so
// that the screen, its cells and the specimen can be inspected. Kills must be sent before Open for
// the screen to be checked against them, and the screen is closed before the next battle. Room
// changes, fades and specimen animations take frames, so the helpers step the game before anything
// is read.
class BestiaryTest : public HubFixture {
 protected:
  BestiaryTest() : HubFixture(60) {}
  void SetUp() override {
    HubFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so stop here before using
    // a config that may not be loaded.
    if (HasFatalFailure()) return;
    // Fixed at 3 and 5 so that the lock texts and badge counts below can be worked out by hand,
    // whatever the shipped config says.
    LdCenter::LdConfig->refugeDes1 = 3;
    LdCenter::LdConfig->refugeDes2 = 5;
  }
  // A won battle with these kills (zombie kind → count).
  static void WinBattle(std::initializer_list<std::pair<int32_t, int32_t>> kills) {
    // Kills are given per battle, not as totals; the model adds them to earlier ones. A battle
    // sent from here also carries one death under refugee id 100, which the discovery test counts
    // at its end.
    EdBattleDeathData d;
    for (auto [id, n] : kills) d.Zombies[id] = n;
    d.Refuges[100] = 1;
    EventSystemEx::Send<EGameEvent::SyncBattleData>(d);
  }
  // Returns null if the screen is not active after the wait, so callers assert on the result
  // before using it.
  UiRefugeCreatures* Open() {
    EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Creatures));
    game->Frames(120);  // the view moves to the specimen, then the bestiary fades in
    return FindActive<UiRefugeCreatures>(Root());
  }
  void Close(UiRefugeCreatures* screen) {
    screen->btExit->click();
    game->Frames(120);
  }
  // Searches the screen's static cell list and returns null for an id without a cell.
  static UiRefugeCreaturesCell* Cell(int32_t id) {
    for (auto* c : UiRefugeCreatures::Zombies())
      if (c->ZombieID() == id) return c;
    return nullptr;
  }
  // Runs until the specimen stands idle again (its buttons work again).
  void WaitIdle() {
    // A failed ASSERT in here leaves only this helper; the calling test goes on, with the failure
    // recorded.
    ZombieDna* s = Specimen();
    ASSERT_NE(s, nullptr);
    // The limit of 400 frames outlasts the longest fondling (5 s), so running out means the
    // specimen is stuck.
    for (int i = 0; i < 400 && s->CurAniState() != EZombieNnaFsmState::Idle; ++i) game->Frames(1);
    ASSERT_EQ(s->CurAniState(), EZombieNnaFsmState::Idle);
    ASSERT_TRUE(ZombieDna::ChangeAni());
  }
  // Null until the specimen's object exists and has its PrefabBase, and also when that is of
  // another class.
  static ZombieDna* Specimen() {
    GamePrefabObject* obj = RefugesMsg::ZombieMode();
    return obj && obj->PrefabBase ? dynamic_cast<ZombieDna*>(obj->PrefabBase) : nullptr;
  }
  // Counts hidden parents as well as the node itself. A null node reads as not shown, so a
  // negative check alone does not prove that the node exists.
  static bool Shown(engine::Node* n) { return n && n->activeInHierarchy(); }
};

// A stage draws its zombies' kinds from the kinds killed so far (every kind before the first
// kill), each once before any comes again; the bag is filled afresh after a battle.
TEST_F(BestiaryTest, StagesDrawTheKindsKilledSoEachOnceBeforeAnyAgain) {
  CreaturesModel::Data().Zombies.clear();
  // Comes after the clearing, so that the bag cannot be drawn from kills recorded earlier.
  CreaturesModel::ResetZombies();
  std::vector<int32_t> table;
  // The table also goes through IsZombieId, so rows that are not zombies are left out of the
  // expected draw.
  for (const auto& [id, row] : DtZombie::Data())
    if (DtZombie::IsZombieId(id)) table.push_back(id);
  std::sort(table.begin(), table.end());
  std::vector<int32_t> first;
  for (size_t i = 0; i < table.size(); ++i) first.push_back(CreaturesModel::GetZombieId());
  // The draw order is not part of the rule, so both lists are sorted. With exactly as many draws
  // as kinds, equality means that none came twice and none was left out.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, table) << "before the first kill every kind of the table comes, once";

  WinBattle({{2, 1}, {5, 4}, {7, 2}});
  // Sent after the kills are recorded, so the fresh bag holds kinds 2, 5 and 7 only.
  EventSystemEx::Send<EGameEvent::GameFsmBattleClear>();
  std::vector<int32_t> drawn;
  for (int i = 0; i < 3; ++i) drawn.push_back(CreaturesModel::GetZombieId());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int32_t>{2, 5, 7}));
  const int32_t again = CreaturesModel::GetZombieId();  // the bag refills when it runs dry
  EXPECT_TRUE(again == 2 || again == 5 || again == 7) << again;
}

TEST_F(BestiaryTest, KillsDiscoverAKindAndOpenItsNotesStepByStep) {
  WinBattle({{2, 2}});
  UiRefugeCreatures* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(UiRefugeCreatures::Zombies().size(), 12u) << "one cell per zombie kind, none for refugees";
  // This pointer is used again after the screen has been closed and reopened, so the test relies
  // on the cells outliving a visit.
  UiRefugeCreaturesCell* runner = Cell(2);
  ASSERT_NE(runner, nullptr);
  // Two kills: the kind is selected (the first one killed) but still unknown.
  EXPECT_EQ(UiRefugeCreatures::CurSelectCell(), runner);
  EXPECT_EQ(runner->_name->text(), "???");
  EXPECT_EQ(runner->_icon->sprite(), AtlasManager::GetSprite(EAtlasType::CreaturesIcon, "Lock"));
  EXPECT_EQ(screen->textKilled->text(), "2 killed");
  EXPECT_TRUE(Shown(screen->_lock1));
  // Threshold 3 minus 2 kills leaves 1. The double space is part of the text and is compared
  // exactly.
  EXPECT_EQ(screen->_lock1Text->text(), "Kill 1 more  to show description.");
  EXPECT_EQ(screen->_des1->text(), "");
  EXPECT_FALSE(Shown(screen->_desCanvasGroup2));
  EXPECT_EQ(CreaturesModel::GetRedInfo(), "") << "nothing discovered yet: no badge";
  // A locked action still takes the click and answers with a tip. Threatening waits for the first
  // threshold (3 - 2 = 1 more), fondling for the second (5 - 2 = 3 more).
  screen->btThreaten->click();
  game->Frames(5);
  EXPECT_TRUE(TipShown("Kill 1 more to open Function."));
  screen->btFondle->click();
  game->Frames(5);
  EXPECT_TRUE(TipShown("Kill 3 more to open Function."));
  runner->BtClick();
  game->Frames(5);
  EXPECT_TRUE(TipShown("Creature not discovered yet."));
  Close(screen);

  struct Step {
    int32_t more;  // kills of a later won battle
    const char* killed;
    bool lock1, lock2, group2, des1, des2;
    const char* lockText;  // of the lock shown
  };
  // Totals continue from the 2 kills above. At 3 the first lock opens and the second still needs 5
  // - 3 = 2; at 4 it needs 1; at 5 both are open, so the last row has no lock text.
  const Step steps[] = {
      {1, "3 killed", false, true, true, true, false, "Kill 2 more  to show description."},
      {1, "4 killed", false, true, true, true, false, "Kill 1 more  to show description."},
      {1, "5 killed", false, false, true, true, true, ""},
  };
  int threatens = 0, fondles = 0;
  // Only its address is used, as part of the handler's identity; the value is never read.
  char op;
  EventSystemEx::Register<EGameEvent::RefugeDnaThreaten>(EventSystemEx::EventHandler::Bind(this, &op, [&] { ++threatens; }));
  EventSystemEx::Register<EGameEvent::RefugeDnaFondle>(EventSystemEx::EventHandler::Bind(this, &op, [&] { ++fondles; }));
  for (const Step& s : steps) {
    WinBattle({{2, s.more}});
    screen = Open();
    ASSERT_NE(screen, nullptr);
    SCOPED_TRACE(s.killed);
    EXPECT_EQ(runner->_name->text(), "Runner");
    EXPECT_EQ(runner->_icon->sprite(), AtlasManager::GetSprite(EAtlasType::CreaturesIcon, "2"));
    EXPECT_EQ(screen->creatureNameText->text(), "Runner");
    EXPECT_EQ(screen->textKilled->text(), s.killed);
    EXPECT_EQ(Shown(screen->_lock1), s.lock1);
    EXPECT_EQ(Shown(screen->_lock2), s.lock2);
    EXPECT_EQ(Shown(screen->_desCanvasGroup2), s.group2);
    EXPECT_EQ(screen->_des1->text().empty(), !s.des1);
    EXPECT_EQ(screen->_des2->text().empty(), !s.des2);
    if (s.lock2) {
      EXPECT_EQ(screen->_lock2Text->text(), s.lockText);
    }
    // Counts are taken before the clicks, so a row checks its own increase and not the running
    // total.
    const int t0 = threatens, f0 = fondles;
    screen->btThreaten->click();
    // Fondling is refused while the specimen is busy, so let it finish threatening before the next
    // click.
    WaitIdle();
    screen->btFondle->click();
    WaitIdle();
    EXPECT_EQ(threatens, t0 + 1) << "threatening opens with the discovery";
    EXPECT_EQ(fondles, f0 + (s.des2 ? 1 : 0)) << "fondling opens with the second notes";
    Close(screen);
  }
  // Matched by this and &op, not by the callable, so an empty lambda will do. The handlers hold
  // references to local counters and must be gone before the test returns.
  EventSystemEx::UnRegister<EGameEvent::RefugeDnaThreaten>(EventSystemEx::EventHandler::Bind(this, &op, [] {}));
  EventSystemEx::UnRegister<EGameEvent::RefugeDnaFondle>(EventSystemEx::EventHandler::Bind(this, &op, [] {}));
  // One opening battle and three steps, with one refugee death in each, make 4.
  EXPECT_EQ(CreaturesModel::Data().Refuges.at(100), 4) << "refugee deaths are counted too";
}

TEST_F(BestiaryTest, ReadingANewKindClearsItsMarkForGoodAndTheBadgeCountsDown) {
  // Against a threshold of 3, kinds 1 and 4 are discovered and kind 5, with one kill, is not.
  WinBattle({{1, 3}, {4, 3}, {5, 1}});
  EXPECT_EQ(CreaturesModel::GetRedInfo(), "2") << "two kinds discovered, one still unknown";
  EXPECT_TRUE(UiRefugeLobby::RedState());
  UiRefugeCreatures* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(UiRefugeCreatures::CurSelectCell(), Cell(1));
  EXPECT_TRUE(Shown(Cell(1)->redPoint));
  EXPECT_TRUE(Shown(Cell(4)->redPoint));
  EXPECT_FALSE(Shown(Cell(5)->redPoint)) << "an unknown kind has no mark";
  EXPECT_TRUE(screen->DesRedPointShown());

  // Opening the notes is what marks a kind as read; being selected with the screen open left the
  // mark in place above.
  screen->btShowDes->click();
  game->Frames(60);
  EXPECT_FALSE(Shown(Cell(1)->redPoint));
  EXPECT_FALSE(screen->DesRedPointShown());
  EXPECT_TRUE(Shown(Cell(4)->redPoint)) << "only the kind read loses its mark";
  EXPECT_EQ(CreaturesModel::GetRedInfo(), "1");
  // Saved at once: the file already holds it, and a later battle does not bring it back.
  auto saved = SerializedPrefs::PrefLoadData<CreaturesModel::PdCreaturesKilledData>();
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(saved->Zombies.at(1).redState);
  EXPECT_TRUE(saved->Zombies.at(4).redState);
  screen->btCloseDes->click();
  Close(screen);
  // 3 + 2 = 5 kills also reach the second threshold, so even newly opened second notes must not
  // bring the mark back.
  WinBattle({{1, 2}});
  EXPECT_FALSE(CreaturesModel::IsShowRedState(1));

  // The lobby's badge shows the count left.
  EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Lobby));
  game->Frames(120);
  auto* lobby = FindActive<UiRefugeLobby>(Root());
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->creaturesRed, nullptr);
  EXPECT_TRUE(lobby->creaturesRed->Shown());
  EXPECT_EQ(lobby->creaturesRed->text->text(), "1");

  // Selecting the other kind and reading it empties the badge.
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UiRefugeCreatures::CurSelectCell(), Cell(1)) << "the selection is kept";
  Cell(4)->BtClick();
  game->Frames(30);
  ASSERT_EQ(UiRefugeCreatures::CurSelectCell(), Cell(4));
  EXPECT_EQ(screen->creatureNameText->text(), "Bloater");
  EXPECT_TRUE(screen->DesRedPointShown());
  screen->btShowDes->click();
  // No frames are stepped after the click: the model must be updated within the click itself.
  EXPECT_EQ(CreaturesModel::GetRedInfo(), "");
  EXPECT_FALSE(UiRefugeLobby::RedState());
}

TEST_F(BestiaryTest, TheSpecimenWearsTheSelectedKindAndTheActionsWaitForItToStandIdle) {
  // Six kills pass both thresholds, so neither button is locked and only the specimen's state can
  // disable them.
  WinBattle({{1, 6}, {3, 6}});
  UiRefugeCreatures* screen = Open();
  ASSERT_NE(screen, nullptr);
  ZombieDna* specimen = Specimen();
  ASSERT_NE(specimen, nullptr) << "the specimen is brought out in the creatures room";
  auto* figure = specimen->node().getComponent<CharacterFigure>();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(ZombieDna::CurSkin(), 1) << "dressed as the kind selected on opening";
  // ZombieDna's static skin is the choice, the figure's is what is worn; both are checked because
  // one could change without the other.
  EXPECT_EQ(figure->CurSkin(), 1);
  EXPECT_TRUE(figure->SkinNode(1)->activeSelf());
  EXPECT_EQ(figure->Joint(EJoint::Head)->layer(), static_cast<int>(EGameLayer::RefugeZombie)) << "drawn by the hub's camera";
  Cell(3)->BtClick();
  game->Frames(20);
  EXPECT_EQ(ZombieDna::CurSkin(), 3);
  EXPECT_TRUE(figure->SkinNode(3)->activeSelf());
  EXPECT_FALSE(figure->SkinNode(1)->activeSelf()) << "one skin at a time";
  WaitIdle();
  EXPECT_EQ(specimen->CurAniState(), EZombieNnaFsmState::Idle);

  // Threatening: the buttons rest until it is idle again.
  screen->btThreaten->click();
  // Read straight after the click, since the state and the buttons must change at once, leaving no
  // frame for a second click.
  EXPECT_EQ(specimen->CurAniState(), EZombieNnaFsmState::Threaten);
  EXPECT_FALSE(screen->btThreaten->isInteractable());
  EXPECT_FALSE(screen->btFondle->isInteractable());
  WaitIdle();
  EXPECT_TRUE(screen->btThreaten->isInteractable());
  EXPECT_TRUE(screen->btFondle->isInteractable());
  // Fondled: idle again 3 to 5 seconds later.
  screen->btFondle->click();
  ASSERT_EQ(specimen->CurAniState(), EZombieNnaFsmState::Fondle);
  // The duration varies between 3 and 5 s, so the test checks the range, then one moment before
  // its start and one after its end.
  EXPECT_GE(specimen->TimeDown(), 3.f);
  EXPECT_LE(specimen->TimeDown(), 5.f);
  game->Frames(170);  // under 3 s
  EXPECT_EQ(specimen->CurAniState(), EZombieNnaFsmState::Fondle);
  // 170 + 140 = 310 frames since the click, enough even for the longest duration.
  game->Frames(140);  // past 5 s
  EXPECT_EQ(specimen->CurAniState(), EZombieNnaFsmState::Idle);
  EXPECT_TRUE(screen->btFondle->isInteractable());

  // Esc goes back to the lobby; the specimen stays for the next visit.
  EXPECT_TRUE(UiManager::BackKey());
  game->Frames(120);
  EXPECT_EQ(FindActive<UiRefugeCreatures>(Root()), nullptr);
  EXPECT_NE(FindActive<UiRefugeLobby>(Root()), nullptr) << "the view went back to the lobby";
  // Compares pointers: leaving the room must keep the same object, and the visit below must find
  // it again, still in skin 3.
  EXPECT_EQ(Specimen(), specimen);
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Specimen(), specimen) << "made once";
  EXPECT_EQ(ZombieDna::CurSkin(), 3);
}

}  // namespace
