/*
 * Turns the animator's callbacks into refugee behaviour: the handler of a state acts on entry and
 * on update, and moves the refugee on by setting another state's trigger. SetFsmTrigger changes
 * CurAniState at once, so NotState silences the old handler while the animator is still in its
 * state. Walking goes through the shared MoveTaskDrive; a fright leaves its current task in place,
 * so returning to Idle resumes the walk.
 */
#include "game/characters/RefugeeFsm.h"

#include <memory>
#include <stdexcept>

#include "engine/app/Random.h"
#include "game/characters/BattleContext.h"
#include "game/characters/RefugeeNpc.h"
#include "game/pool/PoolAudioMsg.h"

// MoveTaskDrive is dereferenced here and the reference cannot be reseated, so the drive must exist
// before the handlers are bound and stay the same object afterwards.
RefugeeFsmBase::RefugeeFsmBase(RefugeeNpc& r, ERefugeeState self) : _(r), _move(*r.MoveTaskDrive), _selfState(self) {}

bool RefugeeFsmBase::NotState() const { return _.CurAniState != _selfState; }

void RefugeeFsmBase::onStateEnter(engine::Animator&) {
  // SetFsm comes first: Walk's Enter needs the agent released, and a trigger set inside Enter
  // would otherwise have its CurAniState overwritten.
  _.SetFsm(_selfState);
  Enter();
}

void RefugeeFsmBase::onStateUpdate(engine::Animator&) {
  if (!AlwaysUpdate() && NotState()) return;
  Update();
}

namespace {
// Rejects a bad mode up front, as the default branch in Idle would otherwise treat it as a mode
// with tasks.
void CheckMode(EGameModeType m) {
  const auto v = static_cast<int32_t>(m);
  if (v < 1 || v > 4) throw std::out_of_range("RefugeeNpc: game mode outside 1..4");
}

class RefugeeFsmNon : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmNon(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::Non) {}
  void Enter() override { _.EnterInit(); }
};

class RefugeeFsmIdle : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmIdle(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::Idle) {}
  void Enter() override {
    _.EnterInit();
    // Picks up a task that Terrified or Hit interrupted; without one it returns false and Update
    // looks for new work.
    _move.TryAwakeTask();
  }
  void Update() override {
    const EGameModeType mode = BattleContext::Mode();
    CheckMode(mode);
    switch (mode) {
      case EGameModeType::ZombieSiege: break;
      case EGameModeType::RefugeeProtect: _.SetFsmTrigger(ERefugeeState::LookAround); break;
      default:
        if (MoveTaskBase* t = _move.TryGetNewTask()) {
          _moveTask = t;
          _move.ExecuteTask(t);
        }
    }
  }
  MoveTaskBase* _moveTask = nullptr;
};

class RefugeeFsmWalk : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmWalk(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::Walk) {}
  void Enter() override { _move.BeginNavMove(); }
  void Update() override {
    if (_.TryFoundRival()) _.SetFsmTrigger(ERefugeeState::Terrified);
  }
};

class RefugeeFsmTerrified : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmTerrified(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::Terrified) {}
  void Update() override {
    // Uses the zombie found by the previous search; the search below then refreshes LookEnemy for
    // the next update.
    _.LookAtEnemy();
    if (!_.TryFoundRival()) _.SetFsmTrigger(ERefugeeState::Idle);
  }
};

class RefugeeFsmLookAround : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmLookAround(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::LookAround) {}
  void Update() override {
    const EGameModeType mode = BattleContext::Mode();
    CheckMode(mode);
    // Fear goes before errands: the return keeps a task started in the same update from replacing
    // the Terrified trigger.
    if (_.TryFoundRival()) {
      _.SetFsmTrigger(ERefugeeState::Terrified);
      return;
    }
    if (mode == EGameModeType::RefugeeSiege)
      if (MoveTaskBase* t = _move.TryGetNewTask()) _move.ExecuteTask(t);
  }
};

class RefugeeFsmHit : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmHit(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::Hit) {}
  void Enter() override {
    _.ShowTalk(std::string("Oh No!"));
    PoolAudioMsg::PlaySound2d("pks_Oh_No", &_.node());
  }
  void onStateMove(engine::Animator&) override { _.LookAtEnemy(); }
};

class RefugeeFsmDeath : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmDeath(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::Death) {}
  void Enter() override {
    _.ShowTalk(std::string("On No !"));
    // Leaves no current task that a later TryAwakeTask could set walking again.
    _move.TaskClear();
    PoolAudioMsg::PlaySound2d("pks_Oh_No", &_.node());
  }
};

class RefugeeFsmWin : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmWin(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::Win) {}
  void Enter() override { _.SetWinAniBlend(engine::Random::rangeIntInclusive(0, 4)); }
  void Update() override { _.TurnToCamera(); }
  bool AlwaysUpdate() const override { return true; }
};

class RefugeeFsmWinLookAt : public RefugeeFsmBase {
 public:
  explicit RefugeeFsmWinLookAt(RefugeeNpc& r) : RefugeeFsmBase(r, ERefugeeState::WinLookAt) {}
  void Update() override { _.TurnToCamera(); }
  bool AlwaysUpdate() const override { return true; }
};

// A graph without the state, or an animator without a graph, gets no handler, and the state then
// plays without behaviour.
template <typename T> void Bind(RefugeeNpc& r, engine::Animator& ani, ERefugeeState s) {
  if (ani.graph() && ani.graph()->stateIndex(RefugeeStateName(s)) >= 0) ani.bindHandler(RefugeeStateName(s), std::make_unique<T>(r));
}
}  // namespace

void BindRefugeeFsm(RefugeeNpc& r, engine::Animator& ani) {
  Bind<RefugeeFsmNon>(r, ani, ERefugeeState::Non);
  Bind<RefugeeFsmIdle>(r, ani, ERefugeeState::Idle);
  Bind<RefugeeFsmWalk>(r, ani, ERefugeeState::Walk);
  Bind<RefugeeFsmTerrified>(r, ani, ERefugeeState::Terrified);
  Bind<RefugeeFsmLookAround>(r, ani, ERefugeeState::LookAround);
  Bind<RefugeeFsmHit>(r, ani, ERefugeeState::Hit);
  Bind<RefugeeFsmDeath>(r, ani, ERefugeeState::Death);
  Bind<RefugeeFsmWin>(r, ani, ERefugeeState::Win);
  Bind<RefugeeFsmWinLookAt>(r, ani, ERefugeeState::WinLookAt);
}
