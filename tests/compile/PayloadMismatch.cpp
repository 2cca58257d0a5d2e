// Built by the PayloadMismatch tests: a send or a handler with another record than the one
// its id carries must not compile. Without HG_WRONG_SEND / HG_WRONG_BIND the file holds only
// right uses (the control: it compiles, so a failure comes from the check itself).
#include "game/core/EventSystemEx.h"
#include "game/flow/EGameFsmState.h"
#include "game/weapons/WeaponsEvents.h"

struct Handler {
  void OnInt(const EventInt&) {}
  void OnSwitch(const EdSwitchWeapon&) {}
};

void UseRequestSwitchWeapon(Handler* h) {
#ifdef HG_WRONG_SEND
  EventSystemEx::Send<EGameEvent::RequestSwitchWeapon>(EventInt(3));
#else
  EventSystemEx::Send<EGameEvent::RequestSwitchWeapon>(EdSwitchWeapon(3, EGameFsmState::LoadScene));
#endif
#ifdef HG_WRONG_BIND
  EventSystemEx::Register<EGameEvent::RequestSwitchWeapon>(EventSystemEx::PayloadHandler::Of<&Handler::OnInt>(h));
#else
  EventSystemEx::Register<EGameEvent::RequestSwitchWeapon>(EventSystemEx::PayloadHandler::Of<&Handler::OnSwitch>(h));
#endif
}
