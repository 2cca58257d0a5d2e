// WeaponState: what the HUD learns on each weapon state entry, sent only on change.
#include "game/weapons/WeaponState.h"
#include "game/weapons/WeaponsEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventSystemEx.h"

namespace {

using S = EWeaponFsmState;

// WeaponState and the event bus are static, so both are reset before and after a test. The
// listeners turn what is sent into short strings such as "aim+" or "scope-", in the order of
// sending.
class WeaponStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bus is reset before the listeners are registered, because a later reset would remove
    // them again.
    EventSystemEx::ResetForTests();
    WeaponState::ResetForTests();
    Listen<EGameEvent::SyncAimState>("aim");
    Listen<EGameEvent::SyncCancelAimState>("cancel");
    Listen<EGameEvent::SyncChangeWeaponState>("change");
    Listen<EGameEvent::SyncAimCameraState>("scope");
  }
  void TearDown() override {
    EventSystemEx::ResetForTests();
    WeaponState::ResetForTests();
  }
  // The tag serves as the handler's key and as the prefix of the recorded text.
  template <EGameEvent Id> void Listen(const char* tag) {
    EventSystemEx::Register<Id>(EventSystemEx::PayloadHandler::Bind(
        this, tag, [this, tag](const EventBool& d) { sent.push_back(std::string(tag) + (d.Value ? "+" : "-")); }));
  }
  // Returns only what this one entry sent, as a copy that the next call's clear() does not touch.
  std::vector<std::string> Enter(S s) {
    sent.clear();
    WeaponState::UpdateWeaponFsmState(s);
    return sent;
  }
  std::vector<std::string> sent;
};

TEST_F(WeaponStateTest, AShotCycleSendsOnlyChanges) {
  using V = std::vector<std::string>;
  struct Step {
    S state;
    V expected;
  };
  const Step steps[] = {
      {S::EnterBegin, {}},
      {S::EnterTakeOut, {}},
      {S::Idle, {"aim+", "change+"}},
      {S::IdleInspect, {}},
      {S::Idle, {}},
      {S::AimIn, {"aim-", "change-", "scope+"}},
      {S::AimPose, {"cancel+"}},
      {S::AimFire, {"cancel-"}},
      {S::AimFireEnd, {}},
      {S::AimPose, {"cancel+"}},
      {S::AimFire, {"cancel-"}},
      {S::AimFireEnd, {}},
      {S::ReloadOpen, {"scope-"}},
      {S::ReloadClose, {}},
      {S::Idle, {"aim+", "change+"}},
      {S::AimIn, {"aim-", "change-", "scope+"}},
      {S::AimOut, {"aim+", "scope-"}},
      {S::AimIn, {"aim-", "scope+"}},
      {S::ExitLookAt, {"scope-"}},
  };
  // The steps share one running state, so their order matters. The second Idle expects nothing
  // because the first already turned aim and change on.
  for (const Step& s : steps) EXPECT_EQ(Enter(s.state), s.expected) << WeaponFsmStateName(s.state);
}

TEST_F(WeaponStateTest, StatesThatLeaveTheScopeAloneSendNothingForIt) {
  // Scope on, then every state that must not touch it.
  Enter(S::AimIn);
  for (S s : {S::AimPose, S::AimFire, S::AimFireEnd, S::ReloadClose, S::Idle, S::IdleInspect, S::EnterTakeOut, S::EnterBegin}) {
    // rfind with position 0 can match only at the start of the text, so a result of 0 would mean
    // the message begins with "scope".
    for (const std::string& e : Enter(s)) EXPECT_NE(e.rfind("scope", 0), 0u) << WeaponFsmStateName(s) << " sent " << e;
    EXPECT_EQ(WeaponState::AimCameraState(), WeaponState::EState::Enable) << WeaponFsmStateName(s);
  }
}

TEST_F(WeaponStateTest, ValuesPersistAcrossBattles) {
  Enter(S::Idle);
  Enter(S::ExitLookAt);
  // The next battle's weapon starts again from EnterBegin: nothing was cleared, so the
  // first Idle announces aiming again only because ExitLookAt turned it off.
  EXPECT_EQ(Enter(S::EnterBegin), std::vector<std::string>{});
  EXPECT_EQ(Enter(S::Idle), (std::vector<std::string>{"aim+", "change+"}));
}

}  // namespace
