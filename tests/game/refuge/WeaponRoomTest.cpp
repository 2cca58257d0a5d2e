// The weapon room: tabs per weapon type, slots of the owned guns, equipping by a press, the
// attribute rows and the gun on show following the equipped gun.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventSystemEx.h"
#include "game/data/WeaponModel.h"
#include "game/pool/AtlasManager.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/RefugesMsg.h"
#include "game/refuge/UiGunsPanel.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/refuge/UiWeaponAttrCell.h"
#include "game/refuge/UiWeaponMenuCell.h"
#include "game/refuge/UiWeaponShowItem.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"
#include "support/UiQueries.h"

namespace {

// gtest builds a new fixture object for every test, so each one runs its own game and no equip
// state is carried in the members. A test adds its guns first and calls OpenRoom afterwards, so
// the room opens on a record that already holds them.
class WeaponRoomTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests can use the harness without
  // checking it again.
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    game->Frames(60);
  }
  // Returns null when no active panel is found after the wait, so callers assert the result before
  // touching its widgets. Slot and Tab are used only after this call.
  UiGunsPanel* OpenRoom() {
    EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Weapon));
    game->Frames(120);  // the view moves to the bench, then the room fades in
    return FindActive<UiGunsPanel>(game->engine().world().persistentRoot());
  }
  // The lists are static members of UiGunsPanel, not of one panel object. The checked at() throws
  // on an index past the end, which fails the test instead of reading a stray pointer.
  static UiWeaponShowItem* Slot(int i) { return UiGunsPanel::LsWeaponItems().at(i); }
  static UiWeaponMenuCell* Tab(int i) { return UiGunsPanel::LsWeaponTags().at(i); }
  std::unique_ptr<GameHarness> game;
};

// Equips through the slot buttons, then checks that the model, the slots, the tab icon, the title,
// the bench and the attribute rows all agree on gun 101.
TEST_F(WeaponRoomTest, APressOnAnotherGunEquipsItAndEverythingFollows) {
  WeaponModel::AddWeapon(102);  // a new gun is equipped at once
  UiGunsPanel* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  // Three slots for two guns: slot 0 holds 101, slot 1 holds 102 and slot 2 is empty, which is why
  // its state below is None.
  ASSERT_EQ(UiGunsPanel::LsWeaponItems().size(), 3u);
  ASSERT_EQ(UiGunsPanel::LsWeaponTags().size(), 3u);
  EXPECT_EQ(room->tWeaponType->text(), "SNIPER RIFLES");
  EXPECT_EQ(room->tWeaponName->text(), "FALCON SR");
  EXPECT_EQ(RefugesMsg::CurWeaponId(), 102) << "the bench shows the equipped gun";
  EXPECT_EQ(Slot(0)->State(), UiWeaponShowItem::EState::UnEquip);
  EXPECT_EQ(Slot(1)->State(), UiWeaponShowItem::EState::Equip);
  EXPECT_EQ(Slot(2)->State(), UiWeaponShowItem::EState::None);
  EXPECT_EQ(Tab(0)->State(), UiWeaponMenuCell::EState::Select);
  EXPECT_EQ(Tab(1)->State(), UiWeaponMenuCell::EState::None) << "no launcher yet";

  int equips = 0;
  // Only the address of op matters. Together with this it identifies the handler, so the
  // UnRegister below passes the same pair with an empty lambda.
  char op;
  EventSystemEx::Register<EGameEvent::WeaponEquip>(EventSystemEx::PayloadHandler::Bind(this, &op, [&](const EventInt&) { ++equips; }));
  // The equip count is a running total, so the order of the rows matters: it stays 0 through slots
  // 1 and 2 and becomes 1 at slot 0. Moving the slot 0 row to the front would change what the
  // others must expect.
  struct Press {
    int slot;
    int equippedAfter;
    int equipsAfter;
  };
  // The equipped gun only bounces; the empty slot takes no press; the other gun is equipped.
  for (const Press& p : {Press{1, 102, 0}, Press{2, 102, 0}, Press{0, 101, 1}}) {
    Slot(p.slot)->btClick->click();
    game->Frames(2);
    EXPECT_EQ(WeaponModel::CurEquipId(EWeaponType::Sniper), p.equippedAfter) << "slot " << p.slot;
    EXPECT_EQ(equips, p.equipsAfter) << "slot " << p.slot;
  }
  // The handler captures the local equips by reference, so it has to go before the test returns.
  EventSystemEx::UnRegister<EGameEvent::WeaponEquip>(EventSystemEx::PayloadHandler::Bind(this, &op, [](const EventInt&) {}));
  EXPECT_EQ(WeaponModel::Pd().Equips.at(static_cast<int32_t>(EWeaponType::Sniper)), 101) << "saved with the record";
  EXPECT_EQ(Slot(0)->State(), UiWeaponShowItem::EState::Equip);
  EXPECT_EQ(Slot(1)->State(), UiWeaponShowItem::EState::UnEquip);
  EXPECT_EQ(Tab(0)->imgIcon2->sprite(), AtlasManager::GetSprite(EAtlasType::WeaponIcon, "101")) << "the tab shows the new gun";
  EXPECT_EQ(room->tWeaponName->text(), "RANGER M1");
  EXPECT_EQ(RefugesMsg::CurWeaponId(), 101);
  const auto& attrs = UiGunsPanel::LsWeaponAttrs();
  ASSERT_EQ(attrs.size(), 6u);
  ASSERT_TRUE(attrs[0]->AttrInfo().has_value());
  EXPECT_EQ(attrs[0]->tName->text(), "DAMAGE");
  // The expected damage is read from the model, so retuning the gun's data does not break this
  // check; the label is compared literally.
  EXPECT_EQ(attrs[0]->tValue->text(), std::to_string(WeaponModel::GetAtk(101)));
}

// With 201 owned beside the sniper gun, tab 1 starts as UnSelect, not None as in the test above:
// None marks a type without guns, UnSelect one that can be opened.
TEST_F(WeaponRoomTest, ATabShowsItsTypeAndAShorterAttributeListHidesTheRest) {
  WeaponModel::AddWeapon(201);
  UiGunsPanel* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  // The room opens on the next mission's weapon type (a sniper mission).
  ASSERT_EQ(Tab(0)->State(), UiWeaponMenuCell::EState::Select);
  ASSERT_EQ(Tab(1)->State(), UiWeaponMenuCell::EState::UnSelect);
  Tab(1)->btClick->click();
  game->Frames(2);
  EXPECT_EQ(UiGunsPanel::CurWeaponType(), EWeaponType::Rocket);
  EXPECT_EQ(room->tWeaponType->text(), "EXPLOSIVES");
  EXPECT_EQ(room->tWeaponName->text(), "THUNDER RL");
  EXPECT_EQ(Tab(0)->State(), UiWeaponMenuCell::EState::UnSelect);
  EXPECT_EQ(Tab(1)->State(), UiWeaponMenuCell::EState::Select);
  EXPECT_EQ(Slot(0)->WeaponId(), 201);
  EXPECT_EQ(Slot(0)->State(), UiWeaponShowItem::EState::Equip);
  EXPECT_EQ(Slot(1)->State(), UiWeaponShowItem::EState::None);
  EXPECT_EQ(RefugesMsg::CurWeaponId(), 201);
  // A launcher has five attributes: the sixth row hides.
  const auto& attrs = UiGunsPanel::LsWeaponAttrs();
  // Rows 0 to 4 must be active and row 5 inactive. Every row is compared, so a row wrongly hidden
  // fails as well as one wrongly left on.
  for (size_t i = 0; i < attrs.size(); ++i) EXPECT_EQ(attrs[i]->node().activeSelf(), i < 5) << i;

  // Leaving is a transition too, hence the wait. Both ends are checked: the room must be gone and
  // the lobby must be back.
  room->btExit->click();
  game->Frames(120);
  EXPECT_EQ(FindActive<UiGunsPanel>(game->engine().world().persistentRoot()), nullptr);
  EXPECT_NE(FindActive<UiRefugeLobby>(game->engine().world().persistentRoot()), nullptr) << "back in the lobby";
}

}  // namespace
