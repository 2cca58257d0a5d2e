/*
 * Turns a zombie's animator states into behaviour: entering a state can start a sound, a timer or
 * a movement task, and its updates choose what comes next. A change of state is requested through
 * SetFsmTrigger, while movement goes through the zombie's MoveTaskDrive, whose new tasks the
 * updates poll and pass to ExecuteTask. BindZombieFsm attaches the handlers once the zombie has
 * its drive, since the base constructor dereferences it.
 */
#include "game/characters/ZombieFsm.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/ZombieBase.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/PoolAudioMsg.h"

// The drive is held by reference from here on, so it must exist before a handler is built and must
// not be replaced while the handler lives.
ZombieFsmBase::ZombieFsmBase(ZombieBase& zombie, EZombieAniState self) : _(zombie), _move(*zombie.MoveTaskDrive), _selfState(self) {}

bool ZombieFsmBase::NotState() const { return _.CurAniState != _selfState; }

void ZombieFsmBase::onStateEnter(engine::Animator&) {
  // SetFsm goes first, so Enter already runs under the new state.
  _.SetFsm(_selfState);
  Enter();
}

void ZombieFsmBase::onStateUpdate(engine::Animator&) {
  // An update can still arrive after a trigger has sent the zombie elsewhere; letting it through
  // could start a task or fire a second trigger over the first.
  if (NotState()) return;
  Update();
}

namespace {

class ZombieFsmEnterIdle : public ZombieFsmBase {
 public:
  explicit ZombieFsmEnterIdle(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::EnterIdle) {}
  void Enter() override { _.EnterInit(); }
  void Update() override {
    if (!BattleContext::IsBattling()) return;
    _.ArmBattleTask();
    _.EnterIdle();
  }
};

class ZombieFsmIdle : public ZombieFsmBase {
 public:
  explicit ZombieFsmIdle(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::Idle) {}
  void Enter() override {
    // An idle zombie in this mode heads for the nearest refugee, walking up to level 100 and
    // running from 101. With no refugee left it falls back on the timer below.
    if (BattleContext::Mode() == EGameModeType::RefugeeProtect && BattleContext::IsBattling()) {
      if (CharacterNpc* r = CharacterMsg::GetNearestRefugee(_.node().position()))
        _move.SetTask(EMoveTaskType::Patrol, r->node().position(), BattleContext::Level() > 100 ? ENavMoveType::Run : ENavMoveType::Walk);
    }
    // Drawn anew on each entry, so zombies that go idle together do not all set off together.
    _timeDown = engine::Random::range(0.5f, 6.f);
    _move.TryAwakeTask();
  }
  // The order is the priority: a new task beats an attack, and an attack beats the stroll timer.
  // Each of the first two returns, so one update never does both.
  void Update() override {
    if (MoveTaskBase* t = _move.TryGetNewTask()) {
      _move.ExecuteTask(t);
      return;
    }
    if (_.CheckAttackDic()) {
      _.SetFsmTrigger(EZombieAniState::AttackBegin);
      return;
    }
    _.TryFoundCharacter();
    _timeDown -= engine::Time::deltaTime();
    if (_timeDown <= 0.f) {
      // The huge value keeps the timer from firing again during this stay; the next Enter draws a
      // new one.
      _timeDown = std::numeric_limits<float>::max();
      _move.SetTask(EMoveTaskType::Patrol, _.GetPatrolPos(), ENavMoveType::Walk);
    }
  }
  float _timeDown = 0.f;
};

class ZombieFsmWalk : public ZombieFsmBase {
 public:
  explicit ZombieFsmWalk(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::Walk) {}
  void Enter() override {
    _move.BeginNavMove();
    _mark = _.node().position();
    _sinceMark = 0.f;
  }
  // Here an attack comes before a new task, the reverse of Idle. The Idle trigger at the end is
  // reached only when the drive has no current task.
  void Update() override {
    if (_.CheckAttackDic()) {
      _.SetFsmTrigger(EZombieAniState::AttackBegin);
      return;
    }
    if (MoveTaskBase* t = _move.TryGetNewTask()) {
      _move.ExecuteTask(t);
      return;
    }
    if (_move.CurTask) {
      if (_move.CheckMoved()) return;
      if (StuckOnAStroll()) {
        _move.TaskFinish();  // it stands, and paces on to another point
        return;
      }
      _move.TryUpdatePos();
      // Only a chase or a patrol looks for characters on the way; other walks keep to their goal.
      if (_move.IsCurTask(EMoveTaskType::FollowEnemy) || _move.IsCurTask(EMoveTaskType::Patrol)) _.TryFoundCharacter();
      return;
    }
    _.SetFsmTrigger(EZombieAniState::Idle);
  }

 private:
  // Two zombies strolling into each other in a narrow way, or one against a wall, stand
  // pressed there for good. A stroll (pacing, or a clear-mode walk over to another zombie's
  // point) that has made hardly a step in a few seconds is given up; a walk that matters, to a
  // safe house or at a refugee, goes on.
  bool StuckOnAStroll() {
    // Progress is judged once per window of kStuckSeconds, on the ground plane, so height does not
    // count. From mark (0, 0), reaching (0.3, 0.4) makes 0.5 and a stroll is given up; reaching
    // (0.6, 0.8) makes about 1 and is roughly the limit. Mark and timer restart for every kind of
    // task, so a window never includes older ground.
    _sinceMark += engine::Time::deltaTime();
    if (_sinceMark < kStuckSeconds) return false;
    const engine::Vec3 here = _.node().position();
    const float made = std::hypot(here.x - _mark.x, here.z - _mark.z);
    _mark = here;
    _sinceMark = 0.f;
    const bool stroll = _move.IsCurTask(EMoveTaskType::Patrol) ||
                        (BattleContext::Mode() == EGameModeType::ZombieClear && _move.IsCurTask(EMoveTaskType::EnterCity));
    return stroll && made < kStuckStep;
  }
  static constexpr float kStuckSeconds = 3.f;
  static constexpr float kStuckStep = 1.f;
  engine::Vec3 _mark{0.f};
  float _sinceMark = 0.f;
};

class ZombieFsmRun : public ZombieFsmBase {
 public:
  explicit ZombieFsmRun(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::Run) {}
  void Enter() override { _move.BeginNavMove(); }
  // CheckMoved comes before the alarm test, so an alarm run can still end in Idle although it
  // takes no new task and starts no attack.
  void Update() override {
    if (_move.CheckMoved()) {
      _.SetFsmTrigger(EZombieAniState::Idle);
      return;
    }
    // An alarm run is never diverted.
    if (_.IsDead || _move.IsCurTask(EMoveTaskType::Waring)) return;
    if (MoveTaskBase* t = _move.TryGetNewTask()) {
      _move.ExecuteTask(t);
      return;
    }
    if (!_.CheckAttackDic()) {
      // A character found on patrol ends the update before the path refresh; other runs do not
      // look for one.
      if (_move.IsCurTask(EMoveTaskType::Patrol) && _.TryFoundCharacter()) return;
      _move.TryUpdatePos();
      return;
    }
    _.SetFsmTrigger(EZombieAniState::AttackBegin);
  }
};

class ZombieFsmAttack : public ZombieFsmBase {
 public:
  explicit ZombieFsmAttack(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::AttackBegin) {}
  void Update() override {
    // Acts on every tenth frame only: on frame 40, then not before 50.
    if (engine::Time::frameCount() % 10 != 0) return;
    if (MoveTaskBase* t = _move.TryGetNewTask())
      _move.ExecuteTask(t);
    else
      _.LookAtRefugee();
  }
};

class ZombieFsmAttackEnd : public ZombieFsmBase {
 public:
  explicit ZombieFsmAttackEnd(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::AttackEnd) {}
  // The next move is decided 1 to 2.5 seconds later. The action outlives this call, so it captures
  // the zombie and its Uid by value instead of using the handler.
  void Enter() override {
    ZombieBase* zombie = &_;
    const int32_t uid = _.Uid;
    MainTaskProcessor::AppendOneAction(
        [zombie, uid] {
          // During the wait the zombie may have been deactivated, given another Uid or sent to
          // another state. The action is then dropped, so it cannot pull the zombie out of, say,
          // Death.
          if (!zombie->IsActive || zombie->Uid != uid || zombie->CurAniState != EZombieAniState::AttackEnd) return;
          // No living target leads to Idle, one within reach to another attack, and one out of
          // reach to a chase at a run.
          if (!zombie->LockAttackTarget || zombie->LockAttackTarget->IsDead)
            zombie->SetFsmTrigger(EZombieAniState::Idle);
          else if (zombie->CheckAttackDic())
            zombie->SetFsmTrigger(EZombieAniState::AttackBegin);
          else
            zombie->MoveTaskDrive->SetTask(EMoveTaskType::FollowEnemy, &zombie->LockAttackTarget->node(), ENavMoveType::Run);
        },
        engine::Random::range(1.f, 2.5f));
  }
  void Update() override {
    if (MoveTaskBase* t = _move.TryGetNewTask()) _move.ExecuteTask(t);
  }
};

class ZombieFsmHit : public ZombieFsmBase {
 public:
  explicit ZombieFsmHit(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::Hit) {}
  void Enter() override { PoolAudioMsg::PlaySound2d("pksZombieHit", &_.node()); }
};

class ZombieFsmGrowl : public ZombieFsmBase {
 public:
  explicit ZombieFsmGrowl(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::Growl) {}
  void Enter() override { PoolAudioMsg::PlaySound2d("pksZombieGrowl", &_.node()); }
  // This callback does not pass through the NotState check, unlike Update.
  void onStateMove(engine::Animator&) override { _.LookAtPlayer(); }
};

class ZombieFsmDeath : public ZombieFsmBase {
 public:
  explicit ZombieFsmDeath(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::Death) {}
  void Enter() override {
    // Tasks left over from life would otherwise stay with the drive.
    _move.TaskClear();
    PoolAudioMsg::PlaySound2d("pksZombieDeath", &_.node());
  }
};

class ZombieFsmWinGrow : public ZombieFsmBase {
 public:
  explicit ZombieFsmWinGrow(ZombieBase& z) : ZombieFsmBase(z, EZombieAniState::WinGrowl) {}
  void Enter() override {
    PoolAudioMsg::PlaySound2d("pksZombieGrowl", &_.node());
    // Old tasks are cleared before the patrol is set, so the clearing cannot take the new one with
    // it. This handler has no Update, so it never executes the patrol itself.
    _move.TaskClear();
    _move.SetTask(EMoveTaskType::Patrol, _.GetPatrolPos(), ENavMoveType::Walk);
  }
};

// The state given here must be the one T passes to its base constructor, or NotState would silence
// its updates. A state missing from the graph is skipped, as is an animator without a graph. The
// animator receives ownership of the handler.
template <typename T> void Bind(ZombieBase& z, engine::Animator& ani, EZombieAniState s) {
  if (ani.graph() && ani.graph()->stateIndex(ZombieAniStateName(s)) >= 0) ani.bindHandler(ZombieAniStateName(s), std::make_unique<T>(z));
}
}  // namespace

void BindZombieFsm(ZombieBase& z, engine::Animator& ani) {
  Bind<ZombieFsmEnterIdle>(z, ani, EZombieAniState::EnterIdle);
  Bind<ZombieFsmIdle>(z, ani, EZombieAniState::Idle);
  Bind<ZombieFsmWalk>(z, ani, EZombieAniState::Walk);
  Bind<ZombieFsmRun>(z, ani, EZombieAniState::Run);
  Bind<ZombieFsmAttack>(z, ani, EZombieAniState::AttackBegin);
  Bind<ZombieFsmAttackEnd>(z, ani, EZombieAniState::AttackEnd);
  Bind<ZombieFsmHit>(z, ani, EZombieAniState::Hit);
  Bind<ZombieFsmGrowl>(z, ani, EZombieAniState::Growl);
  Bind<ZombieFsmDeath>(z, ani, EZombieAniState::Death);
  Bind<ZombieFsmWinGrow>(z, ani, EZombieAniState::WinGrowl);
}
