/*
 * Drives the game's top-level flow through an Animator whose states and triggers share one table
 * of names. The static operations only set a trigger; the transition happens in a later tick,
 * which onUpdate issues by hand. On entering a state, its handler reports back through
 * SetCurEGameState, so the stored state follows the machine rather than the request. Leaving a
 * battle takes two steps: an exit type is stored with the BattleClear trigger, then
 * DispatchExitType turns it into the next trigger.
 */
#include "game/flow/GameFsm.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "game/ads/DottingMsg.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsmBattleClear.h"
#include "game/flow/GameFsmBattleEnd.h"
#include "game/flow/GameFsmBattleEnter.h"
#include "game/flow/GameFsmBattling.h"
#include "game/flow/GameFsmEnterRefuges.h"
#include "game/flow/GameFsmInit.h"
#include "game/flow/GameFsmLoadScene.h"
#include "game/flow/GameFsmLoadStage.h"
#include "game/flow/GameFsmLoginLoading.h"
#include "game/ui/UILoading.h"

namespace {
// Indexed by the enum's numeric value, so the order must match EGameFsmState: Battling is 3 and so
// is its name here.
const char* const kStateNames[kGameFsmStateCount] = {"LoginLoading", "LoginAddMsg", "LoadScene",   "Battling",  "BattleEnd",
                                                     "BattleClear",  "Init",        "EnterRefuge", "LoadStage", "BattleEnter"};

template <typename H> void Bind(engine::Animator& ani, GameFsm* fsm) {
  auto h = std::make_unique<H>();
  h->This = fsm;
  h->OnCreate();
  // Looked up before the handler is handed over, because h is empty once it has been moved.
  const char* state = kStateNames[static_cast<int>(h->SelfState)];
  ani.bindHandler(state, std::move(h));
}
}  // namespace

const char* GameFsmStateName(EGameFsmState state) {
  const auto i = static_cast<int32_t>(state);
  return (i >= 0 && i < kGameFsmStateCount) ? kStateNames[i] : "";
}

void GameFsm::onCreate() {
  // An object refused here leaves the shared statics alone, and IsTheInstance keeps it out of the
  // later callbacks too.
  if (!SingletonAwake()) return;
  _isMobile = true;
  DottingMsg::Dotting(EDottingType::StartGame);
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(EventSystemEx::EventHandler::Of<&GameFsm::ResetAllTriggers>(this));
  _sceneTf = node().find("SceneObj");
  _ani = node().getComponent<engine::Animator>();
  if (!_ani) {
    engine::Log::error("GameFsm", "no animator beside GameFsm; the game cannot change state");
    return;
  }
  // Needs the animator's parameters to bear the state names exactly; SetTrigger later uses these
  // ids instead of the strings.
  for (int i = 0; i < kGameFsmStateCount; ++i) _aniKey[i] = _ani->paramId(kStateNames[i]);
  // The flow must move while the game is paused (the pause page's home button), and the
  // current state's per-frame work runs with the game's other per-frame steps, before the
  // template loader hands out the frame's new instance.
  _ani->setUnscaledTime(true);
  _ani->setManualUpdate(true);
  Bind<GameFsmLoginLoading>(*_ani, this);
  Bind<GameFsmInit>(*_ani, this);
  Bind<GameFsmEnterRefuges>(*_ani, this);
  Bind<GameFsmLoadScene>(*_ani, this);
  Bind<GameFsmLoadStage>(*_ani, this);
  Bind<GameFsmBattleEnter>(*_ani, this);
  Bind<GameFsmBattling>(*_ani, this);
  Bind<GameFsmBattleEnd>(*_ani, this);
  Bind<GameFsmBattleClear>(*_ani, this);
}

void GameFsm::onUpdate() {
  if (IsTheInstance() && _ani && _ani->isActiveAndEnabled()) _ani->tick(engine::Time::unscaledDeltaTime());
}

// Only the live instance may clear the shared pointers; once _ani is null, SetTrigger and
// ResetAllTriggers do nothing.
void GameFsm::onDestroy() {
  if (!IsTheInstance()) return;
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(EventSystemEx::EventHandler::Of<&GameFsm::ResetAllTriggers>(this));
  _ani = nullptr;
  _sceneTf = nullptr;
  Singleton<GameFsm>::onDestroy();
}

void GameFsm::onApplicationQuit() {
  if (IsTheInstance()) EventSystemEx::Send<EGameEvent::ApplicationQuit>();
}

// Drops requests still pending when a battle is cleared. A trigger meant to survive, such as the
// one from DispatchExitType, has to be set after this event.
void GameFsm::ResetAllTriggers() {
  if (!_ani) return;
  for (int id : _aniKey) _ani->resetTrigger(id);
}

// Called from GameFsmBase::onStateEnter before the handler's OnEnter, so entry work already sees
// the new state. It changes no animator state itself.
void GameFsm::SetCurEGameState(EGameFsmState state) {
  _curGameFsmState = state;
  _uiDownUpState = state == EGameFsmState::BattleEnter || state == EGameFsmState::Battling;
  // The events' names ("GameFsmBattling"), made once: the battle's end is entered mid-frame.
  static const std::array<std::string, kGameFsmStateCount> events = [] {
    std::array<std::string, kGameFsmStateCount> e;
    for (int32_t i = 0; i < kGameFsmStateCount; ++i) e[static_cast<size_t>(i)] = std::string("GameFsm") + kStateNames[i];
    return e;
  }();
  const auto i = static_cast<int32_t>(state);
  static const DottingMsg::Params none;
  if (i >= 0 && i < kGameFsmStateCount) DottingMsg::Dotting(events[static_cast<size_t>(i)], none);
}

// A request made without an animator is lost, not queued. The state must lie in 0 to 9, as it
// indexes _aniKey unchecked.
void GameFsm::SetTrigger(EGameFsmState state) {
  if (!_ani) return;
  _ani->setTrigger(_aniKey[static_cast<int>(state)]);
}

void GameFsm::GameInit() { SetTrigger(EGameFsmState::Init); }
void GameFsm::EnterRefuge() {
  // Clears the last battle's result, so a later dispatch does nothing until a new exit type is
  // stored.
  _exitType = EBattingExitType::Non;
  SetTrigger(EGameFsmState::EnterRefuge);
}
void GameFsm::LoadScene() {
  UILoading::ShowLoading(ELoadingType::Login, "Loading……", nullptr);
  SetTrigger(EGameFsmState::LoadScene);
}
void GameFsm::LoadStage() { SetTrigger(EGameFsmState::LoadStage); }
void GameFsm::BattleEnter() { SetTrigger(EGameFsmState::BattleEnter); }
void GameFsm::Batting() { SetTrigger(EGameFsmState::Battling); }
void GameFsm::BattleEnd() { SetTrigger(EGameFsmState::BattleEnd); }
// The type is stored before the trigger because DispatchExitType reads it once the machine has
// entered BattleClear.
void GameFsm::BattleClear(EBattingExitType type) {
  _exitType = type;
  SetTrigger(EGameFsmState::BattleClear);
}
void GameFsm::BattleWin() { BattleClear(EBattingExitType::Win); }
void GameFsm::BattleFailed() { BattleClear(EBattingExitType::Failed); }
void GameFsm::EnterRefuges() { BattleClear(EBattingExitType::Refuge); }
void GameFsm::BreakBatting() {
  _exitType = EBattingExitType::Break;
  SetTrigger(EGameFsmState::BattleClear);
}

// A win goes on to LoadScene, a failed or broken-off battle goes straight to LoadStage, and Refuge
// returns to the hub. Non sets no trigger, leaving the machine where it is.
void GameFsm::DispatchExitType() {
  switch (_exitType) {
    case EBattingExitType::Non: return;
    case EBattingExitType::Win: LoadScene(); return;
    case EBattingExitType::Failed:
    case EBattingExitType::Break: LoadStage(); return;
    case EBattingExitType::Refuge: EnterRefuge(); return;
  }
  // Every named value returns above, so only a number cast from outside the enum, such as 7, gets
  // here.
  throw std::out_of_range("GameFsm: exit type " + std::to_string(static_cast<int>(_exitType)) + " is not an EBattingExitType");
}

// The animator and scene pointers are not touched here; onDestroy clears those.
void GameFsm::ResetStaticsForTests() {
  _curGameFsmState = EGameFsmState::LoginLoading;
  _exitType = EBattingExitType::Non;
  _uiDownUpState = false;
}
