/*
 * Pins down how the event bus stores, compares and calls its handlers, both without arguments and
 * with a payload. Most tests register small recorders under an event id, send it, and compare the
 * shared log with the calls expected, in order. They use a test access class that takes the id as
 * an ordinary argument; the last bus tests go through the typed interface, directly or by way of a
 * pooled object. The registry is static, so the fixture resets it before and after each test.
 */
#include "game/core/EventSystemEx.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/pool/PrefabObject.h"
#include "game/settings/SettingsEvents.h"
#include "support/EventBusTestAccess.h"

namespace {

using Bus = EventSystemExTestAccess;

// Writes each call to a shared log under the recorder's name, so one comparison shows who was
// called and in what order. Handlers hold the recorder's address, so it must outlive any send that
// can reach it.
struct Recorder {
  std::vector<std::string>* log;
  std::string name;
  void A() { log->push_back(name + ".A"); }
  void B() { log->push_back(name + ".B"); }
  // The cast is unchecked: this handler may only be registered for an event whose payload is an
  // EventInt.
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
  Bus::Register(kId, H::Of<&Recorder::A>(&a));
  Bus::Register(kId, H::Of<&Recorder::A>(&b));
  Bus::Register(kId, H::Of<&Recorder::A>(&a));
  Bus::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"a.A", "b.A", "a.A"}));

  // One UnRegister removes one (the last equal) registration.
  log.clear();
  Bus::UnRegister(kId, H::Of<&Recorder::A>(&a));
  Bus::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"a.A", "b.A"}));
}

TEST_F(EventSystemExTest, EqualityIsReceiverPlusOperation) {
  Recorder a{&log, "a"}, b{&log, "b"};
  Bus::Register(kId, H::Of<&Recorder::A>(&a));
  Bus::Register(kId, H::Of<&Recorder::B>(&a));
  Bus::UnRegister(kId, H::Of<&Recorder::A>(&b));  // other receiver: nothing removed
  // The recorder `a` is registered for both A and B, so matching on the receiver alone could
  // remove the wrong one.
  Bus::UnRegister(kId, H::Of<&Recorder::B>(&a));  // same receiver, other op: only B goes
  Bus::UnRegister(kId, H());                      // empty handler: ignored
  Bus::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"a.A"}));
}

TEST_F(EventSystemExTest, SendWalksASnapshotOfTheList) {
  Recorder later{&log, "later"}, added{&log, "added"};
  // Never read or given a value: their addresses identify the two lambdas, which could not be
  // compared otherwise.
  char remOp, addOp;
  // The first handler removes a later one and adds a new one during the send.
  Bus::Register(kId, H::Bind(this, &remOp, [&] {
                  log.push_back("first");
                  Bus::UnRegister(kId, H::Of<&Recorder::A>(&later));
                }));
  // Runs once, in the first send. The handler it adds joins the live list but not the snapshot
  // being walked, so it is first called by the next send.
  Bus::Register(kId, H::Bind(this, &addOp, [&] { Bus::Register(kId, H::Of<&Recorder::A>(&added)); }));
  Bus::Register(kId, H::Of<&Recorder::A>(&later));

  Bus::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "later.A"}));  // removed-but-unreached still runs; added does not

  log.clear();
  // The empty callable is enough because equality looks only at receiver and operation. Removing
  // this handler keeps the next send from registering `added` a second time.
  Bus::UnRegister(kId, H::Bind(this, &addOp, {}));
  Bus::Send(kId);
  // `later` is absent because the first send removed it from the live list, although it was still
  // called from the snapshot.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added.A"}));
}

TEST_F(EventSystemExTest, SendsNestAndAFailingHandlerEndsTheSend) {
  Recorder r{&log, "r"};
  char nestOp, throwOp;
  Bus::Register(EGameEvent::GameFsmAddMsg, H::Bind(this, &nestOp, [&] {
                  log.push_back("outer-begin");
                  // The inner send runs to its end before this handler goes on, so r.A falls
                  // between the two outer entries.
                  Bus::Send(kId);
                  log.push_back("outer-end");
                }));
  Bus::Register(kId, H::Of<&Recorder::A>(&r));
  Bus::Send(EGameEvent::GameFsmAddMsg);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "r.A", "outer-end"}));

  log.clear();
  Bus::Register(EGameEvent::ChangeFps, H::Bind(this, &throwOp, [] { throw std::runtime_error("boom"); }));
  Bus::Register(EGameEvent::ChangeFps, H::Of<&Recorder::B>(&r));
  // The exception reaches the sender, and the handler registered after the throwing one is not
  // called, which leaves the log empty.
  EXPECT_THROW(Bus::Send(EGameEvent::ChangeFps), std::runtime_error);
  EXPECT_TRUE(log.empty());
  // The bus is still usable afterwards.
  Bus::Send(kId);
  EXPECT_EQ(log, (std::vector<std::string>{"r.A"}));
}

TEST_F(EventSystemExTest, TheTwoKindsAreKeptApart) {
  Recorder r{&log, "r"};
  Bus::Register(EGameEvent::SettingAimSensitivity, PH::Of<&Recorder::P>(&r));
  Bus::Send(EGameEvent::SettingAimSensitivity);  // a no-argument send reaches nothing
  EXPECT_TRUE(log.empty());
  Bus::Send(EGameEvent::SettingAimSensitivity, EventInt(7));
  EXPECT_EQ(log, (std::vector<std::string>{"r.P7"}));

  // Unregistering from an id that never had a handler of that kind creates no entry.
  EXPECT_FALSE(EventSystemEx::HasEntry(EGameEvent::SettingAimSensitivity, false));
  Bus::UnRegister(EGameEvent::SettingAimSensitivity, H::Of<&Recorder::A>(&r));
  EXPECT_FALSE(EventSystemEx::HasEntry(EGameEvent::SettingAimSensitivity, false));
  // An entry stays once made, even with an empty list.
  Bus::UnRegister(EGameEvent::SettingAimSensitivity, PH::Of<&Recorder::P>(&r));
  EXPECT_TRUE(EventSystemEx::HasEntry(EGameEvent::SettingAimSensitivity, true));
  // HasEntry and HandlerCount answer different questions: the entry is still there while its list
  // has no handlers.
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::SettingAimSensitivity, true), 0u);
}

// Stands in for a pooled game object. `log` starts null and the methods use it unchecked, so it
// must be set before the first event is sent.
struct Pooled : PrefabObject {
  std::vector<std::string>* log = nullptr;
  void First() { log->push_back("first"); }
  void Second() { log->push_back("second"); }
  void Payload(const EventInt&) { log->push_back("payload"); }
};

TEST_F(EventSystemExTest, PooledObjectRegistersEachIdOnceAndUnregistersAll) {
  engine::Node node("pooled");
  auto* p = node.addComponent<Pooled>();
  p->log = &log;
  p->AddEvent<EGameEvent::ChangeFps, &Pooled::First>(p);
  p->AddEvent<EGameEvent::ChangeFps, &Pooled::Second>(p);  // same id: the first one wins
  p->AddEventEx<EGameEvent::SettingAimSensitivity, &Pooled::Payload>(p);
  EventSystemEx::Send<EGameEvent::ChangeFps>();
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(1));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "payload"}));
  // A count of 1 shows that the second handler was refused at registration, not just skipped
  // during the send.
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::ChangeFps, false), 1u);

  log.clear();
  // One call drops the object's handlers of both kinds, as the two sends after it show.
  p->UnEventRegister();
  EventSystemEx::Send<EGameEvent::ChangeFps>();
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(1));
  EXPECT_TRUE(log.empty());
  // Registering again after a return works (the object is reused).
  p->AddEvent<EGameEvent::ChangeFps, &Pooled::Second>(p);
  EventSystemEx::Send<EGameEvent::ChangeFps>();
  // `Second` was refused earlier because the id was taken; now it is accepted, so unregistering
  // must also have cleared the object's own record of ids in use.
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST_F(EventSystemExTest, TypedHandlersGetTheRecordTheSenderBuilt) {
  int got = -1;
  void* from = nullptr;
  // Only its address is used: passed as the sender, it must reach the handler unchanged.
  char op = 0;
  struct Receiver {
    int* got;
    void** from;
    void On(void* sender, const EventInt& e) {
      *got = e.Value;
      *from = sender;
    }
  } r{&got, &from};
  EventSystemEx::Register<EGameEvent::SettingAimSensitivity>(EventSystemEx::PayloadHandler::Of<&Receiver::On>(&r));
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(42), &op);
  EXPECT_EQ(got, 42);
  EXPECT_EQ(from, &op);
  EventSystemEx::UnRegister<EGameEvent::SettingAimSensitivity>(EventSystemEx::PayloadHandler::Of<&Receiver::On>(&r));
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(7));
  // Still 42 although 7 was sent, so the handler is gone. Unregistering worked with a newly built
  // handler, equal by receiver and method.
  EXPECT_EQ(got, 42);
}

// Samples ids from the first to 92, so inserting or removing one in between shifts the later
// numbers and fails here.
TEST(GameEventIds, KeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(EGameEvent::SettingSwitch), 0);
  EXPECT_EQ(static_cast<int>(EGameEvent::GameFsmBattleClear), 16);
  EXPECT_EQ(static_cast<int>(EGameEvent::ApplicationQuit), 47);
  EXPECT_EQ(static_cast<int>(EGameEvent::ZombieEnterSafeHouse), 80);
  EXPECT_EQ(static_cast<int>(EGameEvent::FireRecoil), 92);
  EXPECT_STREQ(GameEventName(EGameEvent::SyncTouchState), "SyncTouchState");
  // A number without a name gives an empty string and not null, so the result can be printed
  // directly.
  EXPECT_STREQ(GameEventName(static_cast<EGameEvent>(93)), "");
}

}  // namespace
