#include "game/core/EventSystemEx.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/pool/PrefabObject.h"

namespace {

struct Recorder {
  std::vector<std::string>* log;
  std::string name;
  void A() { log->push_back(name + ".A"); }
  void B() { log->push_back(name + ".B"); }
  void P(IEventData& d) { log->push_back(name + ".P" + std::to_string(static_cast<EventInt&>(d).Value)); }
};

using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
constexpr EGameEvent kId = EGameEvent::SyncZombieNum;

class EventSystemExTest : public ::testing::Test {
 protected:
  void SetUp() override { EventSystemEx::ResetForTests(); }
  void TearDown() override { EventSystemEx::ResetForTests(); }
  std::vector<std::string> log;
};

TEST_F(EventSystemExTest, CallsHandlersInRegistrationOrderAndTwiceWhenRegisteredTwice) {
  Recorder a{&log, "a"}, b{&log, "b"};
  EventSystemEx::Register(kId, H::Of<&Recorder::A>(&a));
  EventSystemEx::Register(kId, H::Of<&Recorder::A>(&b));
  EventSystemEx::Register(kId, H::Of<&Recorder::A>(&a));
  EventSystemEx::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"a.A", "b.A", "a.A"}));

  // One UnRegister removes one (the last equal) registration.
  log.clear();
  EventSystemEx::UnRegister(kId, H::Of<&Recorder::A>(&a));
  EventSystemEx::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"a.A", "b.A"}));
}

TEST_F(EventSystemExTest, EqualityIsReceiverPlusOperation) {
  Recorder a{&log, "a"}, b{&log, "b"};
  EventSystemEx::Register(kId, H::Of<&Recorder::A>(&a));
  EventSystemEx::Register(kId, H::Of<&Recorder::B>(&a));
  EventSystemEx::UnRegister(kId, H::Of<&Recorder::A>(&b));  // other receiver: nothing removed
  EventSystemEx::UnRegister(kId, H::Of<&Recorder::B>(&a));  // same receiver, other op: only B goes
  EventSystemEx::UnRegister(kId, H());                       // empty handler: ignored
  EventSystemEx::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"a.A"}));
}

TEST_F(EventSystemExTest, SendWalksASnapshotOfTheList) {
  Recorder later{&log, "later"}, added{&log, "added"};
  char remOp, addOp;
  // The first handler removes a later one and adds a new one during the send.
  EventSystemEx::Register(kId, H::Bind(this, &remOp, [&] {
    log.push_back("first");
    EventSystemEx::UnRegister(kId, H::Of<&Recorder::A>(&later));
  }));
  EventSystemEx::Register(kId, H::Bind(this, &addOp, [&] { EventSystemEx::Register(kId, H::Of<&Recorder::A>(&added)); }));
  EventSystemEx::Register(kId, H::Of<&Recorder::A>(&later));

  EventSystemEx::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "later.A"}));  // removed-but-unreached still runs; added does not

  log.clear();
  EventSystemEx::UnRegister(kId, H::Bind(this, &addOp, {}));
  EventSystemEx::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added.A"}));
}

TEST_F(EventSystemExTest, SendsNestAndAFailingHandlerEndsTheSend) {
  Recorder r{&log, "r"};
  char nestOp, throwOp;
  EventSystemEx::Register(EGameEvent::GameFsmAddMsg, H::Bind(this, &nestOp, [&] {
    log.push_back("outer-begin");
    EventSystemEx::Send(kId);
    log.push_back("outer-end");
  }));
  EventSystemEx::Register(kId, H::Of<&Recorder::A>(&r));
  EventSystemEx::Send(EGameEvent::GameFsmAddMsg);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "r.A", "outer-end"}));

  log.clear();
  EventSystemEx::Register(EGameEvent::ChangeFps, H::Bind(this, &throwOp, [] { throw std::runtime_error("boom"); }));
  EventSystemEx::Register(EGameEvent::ChangeFps, H::Of<&Recorder::B>(&r));
  EXPECT_THROW(EventSystemEx::Send(EGameEvent::ChangeFps), std::runtime_error);
  EXPECT_TRUE(log.empty());
  // The bus is still usable afterwards.
  EventSystemEx::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"r.A"}));
}

TEST_F(EventSystemExTest, TheTwoKindsAreKeptApart) {
  Recorder r{&log, "r"};
  EventSystemEx::Register(EGameEvent::SettingAimSensitivity, PH::Of<&Recorder::P>(&r));
  EventSystemEx::Send(EGameEvent::SettingAimSensitivity);  // a no-argument send reaches nothing
  EXPECT_TRUE(log.empty());
  EventSystemEx::Send(EGameEvent::SettingAimSensitivity, EventInt(7));
  EXPECT_EQ(log, (std::vector<std::string>{"r.P7"}));

  // Unregistering from an id that never had a handler of that kind creates no entry.
  EXPECT_FALSE(EventSystemEx::HasEntry(EGameEvent::SettingAimSensitivity, false));
  EventSystemEx::UnRegister(EGameEvent::SettingAimSensitivity, H::Of<&Recorder::A>(&r));
  EXPECT_FALSE(EventSystemEx::HasEntry(EGameEvent::SettingAimSensitivity, false));
  // An entry stays once made, even with an empty list.
  EventSystemEx::UnRegister(EGameEvent::SettingAimSensitivity, PH::Of<&Recorder::P>(&r));
  EXPECT_TRUE(EventSystemEx::HasEntry(EGameEvent::SettingAimSensitivity, true));
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::SettingAimSensitivity, true), 0u);
}

struct Pooled : PrefabObject {
  std::vector<std::string>* log = nullptr;
  void First() { log->push_back("first"); }
  void Second() { log->push_back("second"); }
  void Payload(IEventData&) { log->push_back("payload"); }
};

TEST_F(EventSystemExTest, PooledObjectRegistersEachIdOnceAndUnregistersAll) {
  engine::Node node("pooled");
  auto* p = node.addComponent<Pooled>();
  p->log = &log;
  p->AddEvent<&Pooled::First>(kId, p);
  p->AddEvent<&Pooled::Second>(kId, p);  // same id and kind: the first one wins
  p->AddEventEx<&Pooled::Payload>(kId, p);
  EventSystemEx::Send(kId);
  EventSystemEx::Send(kId, EventInt(1));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "payload"}));
  EXPECT_EQ(EventSystemEx::HandlerCount(kId, false), 1u);

  log.clear();
  p->UnEventRegister();
  EventSystemEx::Send(kId);
  EventSystemEx::Send(kId, EventInt(1));
  EXPECT_TRUE(log.empty());
  // Registering again after a return works (the object is reused).
  p->AddEvent<&Pooled::Second>(kId, p);
  EventSystemEx::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST(GameEventIds, KeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(EGameEvent::SettingSwitch), 0);
  EXPECT_EQ(static_cast<int>(EGameEvent::GameFsmBattleClear), 16);
  EXPECT_EQ(static_cast<int>(EGameEvent::ApplicationQuit), 47);
  EXPECT_EQ(static_cast<int>(EGameEvent::ZombieEnterSafeHouse), 80);
  EXPECT_EQ(static_cast<int>(EGameEvent::FireRecoil), 92);
  EXPECT_STREQ(GameEventName(EGameEvent::SyncTouchState), "SyncTouchState");
  EXPECT_STREQ(GameEventName(static_cast<EGameEvent>(93)), "");
}

}  // namespace
