#include "game/weapons/PlayerController.h"

#include "engine/tween/Tweens.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/weapons/PlayerRotation.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

void PlayerController::onCreate() {
  _player = this;
  _tfPlayer = &node();
  if (!playerRotation) playerRotation = node().getComponentInChildren<PlayerRotation>();
  _armRoot = playerRotation ? &playerRotation->node() : &node();
  EventSystemEx::Register(EGameEvent::GameFsmRefuges, H::Of<&PlayerController::EsGameFsmRefuges>(this));
  EventSystemEx::Register(EGameEvent::PlayerMovePos, PH::Of<&PlayerController::EsPlayerMove>(this));
  EventSystemEx::Register(EGameEvent::GameFsmBattleClear, H::Of<&PlayerController::EsGameFsmBattleClear>(this));
}

void PlayerController::onDestroy() {
  EventSystemEx::UnRegister(EGameEvent::GameFsmRefuges, H::Of<&PlayerController::EsGameFsmRefuges>(this));
  EventSystemEx::UnRegister(EGameEvent::PlayerMovePos, PH::Of<&PlayerController::EsPlayerMove>(this));
  EventSystemEx::UnRegister(EGameEvent::GameFsmBattleClear, H::Of<&PlayerController::EsGameFsmBattleClear>(this));
  _moveTween.kill();
  if (_player == this) {
    _player = nullptr;
    _tfPlayer = nullptr;
    _armRoot = nullptr;
  }
}

void PlayerController::EsPlayerMove(IEventData& data) {
  auto& e = static_cast<EdPlayerMove&>(data);
  _moveTween.kill();
  std::function<void()> callback = e.Callback;
  _moveTween = engine::Tweens::moveLocal(node(), e.EndValue, e.Duration).onComplete([callback] {
    if (callback) callback();
  });
}

void PlayerController::ResetTf() {
  node().setLocalPosition(engine::Vec3(0.f));
  node().setLocalEulerAngles(engine::Vec3(0.f));
}

void PlayerController::EsGameFsmBattleClear() {
  if (GameFsm::ExitType() == EBattingExitType::Refuge) node().setLocalPosition(engine::Vec3(0.f, 2.8f, 0.f));
}
