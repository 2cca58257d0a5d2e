#include "game/app/AutoPlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/app/Engine.h"
#include "engine/app/FrameStats.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameModeBase.h"
#include "game/battle/MissionModel.h"
#include "game/battle/PlayerModel.h"
#include "game/camera/AimCamera.h"
#include "game/camera/GameMainCamera.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/data/EnumNames.h"
#include "game/data/SettingModel.h"
#include "game/flow/GameFsm.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
char kShotOp;

const char* WeaponName(EWeaponType t) {
  switch (t) {
    case EWeaponType::Sniper: return "Sniper";
    case EWeaponType::Rocket: return "Rocket";
    case EWeaponType::AssaultRifle: return "AssaultRifle";
    default: return "HandGun";
  }
}

// The first component of type T that is in use and shown somewhere under n.
template <typename T> T* FindActive(engine::Node& n) {
  if (!n.activeSelf()) return nullptr;
  if (auto* c = n.getComponent<T>(); c && c->IsActive) return c;
  for (auto& ch : n.children())
    if (T* p = FindActive<T>(*ch)) return p;
  return nullptr;
}

bool TakesInput(PrefabUi* page) {
  return page && (!page->CanvasGroup || (page->CanvasGroup->interactable() && page->CanvasGroup->alpha() > 0.99f));
}
}  // namespace

void AutoPlayer::onCreate() {
  if (auto* eng = engine::Engine::instance())
    if (!eng->frameStats().enabled()) eng->frameStats().enable();
  EventSystemEx::Register<EGameEvent::SyncConsumeBullet>(EventSystemEx::EventHandler::Bind(this, &kShotOp, [this] {
    ++_shots;  // shots alone are no progress: a bot missing for ever is stuck
  }));
}

void AutoPlayer::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::SyncConsumeBullet>(EventSystemEx::EventHandler::Bind(this, &kShotOp, nullptr));
}

float AutoPlayer::Rand() {
  _rng ^= _rng << 13;
  _rng ^= _rng >> 17;
  _rng ^= _rng << 5;
  return static_cast<float>(_rng & 0xffffff) / static_cast<float>(0x1000000);
}

engine::Vec2 AutoPlayer::Screen() const {
  auto* eng = engine::Engine::instance();
  return eng ? engine::Vec2(static_cast<float>(eng->screenWidth()), static_cast<float>(eng->screenHeight())) : engine::Vec2(1280.f, 720.f);
}

engine::Vec2 AutoPlayer::ButtonCentre(engine::Node& node) const {
  auto* rect = node.getComponent<engine::RectTransform>();
  return rect ? rect->localToScreenPoint(rect->localRect().center()) : Screen() * 0.5f;
}

void AutoPlayer::Tap(engine::Vec2 p) {
  if (_tapCooldown > 0) return;
  LiftFinger();
  engine::Input::queue(engine::InputEvent::press(0, p));
  engine::Input::queue(engine::InputEvent::release(0, p));
  _tapCooldown = 30;
}

void AutoPlayer::Drag(engine::Vec2 delta) {
  const engine::Vec2 size = Screen();
  // The finger works the view's open middle, clear of the buttons at the corners.
  const engine::Vec2 anchor(size.x * 0.45f, size.y * 0.5f);
  if (!_fingerDown) {
    _finger = anchor;
    engine::Input::queue(engine::InputEvent::press(0, _finger));
    _fingerDown = true;
    return;  // the press lands first; moves start the next frame
  }
  engine::Vec2 next = _finger + delta;
  next.x = std::clamp(next.x, size.x * 0.04f, size.x * 0.74f);
  next.y = std::clamp(next.y, size.y * 0.3f, size.y * 0.85f);
  _finger = next;
  engine::Input::queue(engine::InputEvent::move(0, _finger));
}

bool AutoPlayer::InDragRoom(engine::Vec2 p) const {
  const engine::Vec2 size = Screen();
  return p.x > size.x * 0.04f && p.x < size.x * 0.74f && p.y > size.y * 0.3f && p.y < size.y * 0.85f;
}

void AutoPlayer::LiftFinger() {
  if (!_fingerDown) return;
  engine::Input::queue(engine::InputEvent::release(0, _finger));
  _fingerDown = false;
  _haveLast = false;
}

void AutoPlayer::Key(bool down) {
  if (_keyDown == down) return;
  static const engine::KeyCode space = engine::Keys::fromName("Space");
  engine::Input::queue(down ? engine::InputEvent::keyDown(space) : engine::InputEvent::keyUp(space));
  _keyDown = down;
}

void AutoPlayer::onUpdate() {
  if (_missions <= 0) return;
  const float dt = engine::Time::unscaledDeltaTime();
  if (_tapCooldown > 0) --_tapCooldown;
  const int state = static_cast<int>(GameFsm::CurEGameState());
  if (state != _lastState) {
    _lastState = state;
    _inState = 0.f;
    Progress();
    if (GameFsm::CurEGameState() == EGameFsmState::Battling) BeginBattle();
    if (GameFsm::CurEGameState() == EGameFsmState::BattleEnd) EndBattle();
  }
  _inState += dt;
  if (CharacterMsg::KilledZombies != _lastKills) {
    _lastKills = CharacterMsg::KilledZombies;
    Progress();
  }
  _idle += dt;
  if (_idle > StuckSeconds) {
    std::printf("{\"stuck\":\"%s\",\"mission\":%d,\"seconds\":%.0f,\"frame\":%lld}\n", GameFsm::GetCurState().c_str(),
                MissionModel::CurMissionId(), StuckSeconds, static_cast<long long>(engine::Time::frameCount()));
    std::fflush(stdout);
    if (auto* eng = engine::Engine::instance()) eng->requestQuit(1);
    _missions = 0;
    return;
  }
  if (ResultPages()) return;
  switch (GameFsm::CurEGameState()) {
    case EGameFsmState::EnterRefuge: Hub(); break;
    case EGameFsmState::BattleEnter: Enter(); break;
    case EGameFsmState::Battling: Fight(); break;
    default:
      LiftFinger();
      Key(false);
      break;
  }
}

void AutoPlayer::Hub() {
  if (_inState < 1.f) return;  // the lobby fades in
  auto* lobby = FindActive<UiRefugeLobby>(engine::Engine::instance()->world().persistentRoot());
  if (!TakesInput(lobby) || !lobby->btBatting) return;
  Tap(ButtonCentre(lobby->btBatting->node()));
}

void AutoPlayer::Enter() {
  // The weapon comes in; then a press of the aim key starts the battle.
  if (_inState < 1.5f) return;
  Key(!_keyDown);
}

void AutoPlayer::BeginBattle() {
  _inBattle = true;
  _battleMeasured = false;
  _reported = false;
  _shots = 0;
  _coinsAtStart = PlayerModel::CurCoin();
  _aim = Aim::Seek;
  _target = nullptr;
  Key(false);
  if (auto* eng = engine::Engine::instance()) _battleFirstFrame = eng->frameStats().frameCount();
}

void AutoPlayer::EndBattle() {
  LiftFinger();
  Key(false);
  if (!_inBattle) return;
  _kills = CharacterMsg::KilledZombies;
  _headKills = CharacterMsg::RivalHeadshot;
  if (auto* eng = engine::Engine::instance()) {
    const engine::FrameSummary s = eng->frameStats().summarize(_battleFirstFrame);
    _battleFrames = s.frames;
    _cpuP50 = s.cpuMs.p50;
    _cpuP99 = s.cpuMs.p99;
    _cpuMax = s.cpuMs.max;
    _allocP50 = s.allocations.p50;
    _allocP99 = s.allocations.p99;
    _allocMax = s.allocations.max;
    _battleMeasured = true;
  }
}

bool AutoPlayer::ResultPages() {
  engine::Node& root = engine::Engine::instance()->world().persistentRoot();
  if (auto* win = FindActive<UiGameWin>(root)) {
    if (!TakesInput(win) || (win->CreditedCoins() == 0 && UiGameWin::SettlementData().Coins() > 0)) return true;
    engine::Button* next = nullptr;
    if (win->btNext && win->btNext->node().activeInHierarchy())
      next = win->btNext;
    else if (win->btNoThanks && win->btNoThanks->node().activeInHierarchy() && (!win->cgNoThanks || win->cgNoThanks->alpha() > 0.99f))
      next = win->btNoThanks;
    if (!next) return true;  // a boss mission's decline button comes after 3 s
    if (!_reported) Report(true, UiGameWin::SettlementData().Get(EGameWinItemType::StarLevel), PlayerModel::CurCoin() - _coinsAtStart);
    if (_missions > 0) Tap(ButtonCentre(next->node()));
    return true;
  }
  if (auto* failed = FindActive<UiGameFailed>(root)) {
    if (!TakesInput(failed) || !failed->btRestart) return true;
    if (!_reported) Report(false, 0, PlayerModel::CurCoin() - _coinsAtStart);
    if (_missions > 0) Tap(ButtonCentre(failed->btRestart->node()));
    return true;
  }
  return false;
}

void AutoPlayer::Report(bool win, int32_t stars, int32_t coins) {
  _reported = true;
  _inBattle = false;
  ++_played;
  Progress();
  const double frames = static_cast<double>(_battleFrames);
  std::printf(
      "{\"mission\":%d,\"stage\":%d,\"mode\":\"%s\",\"weapon\":\"%s\",\"result\":\"%s\",\"stars\":%d,\"shots\":%d,\"kills\":%d,"
      "\"headKills\":%d,\"coins\":%d,\"battleFrames\":%.0f,\"cpuMs\":{\"p50\":%.3f,\"p99\":%.3f,\"max\":%.3f},"
      "\"allocationsPerFrame\":{\"p50\":%.0f,\"p99\":%.0f,\"max\":%.0f}}\n",
      MissionModel::CurMissionId() - (win ? 1 : 0), MissionModel::tempMissionId, EnumName(MissionModel::CurEGameModeType()),
      WeaponName(MissionModel::CurWeaponType()), win ? "win" : "loss", stars, _shots, _kills, _headKills, coins, frames, _cpuP50, _cpuP99,
      _cpuMax, _allocP50, _allocP99, _allocMax);
  std::fflush(stdout);
  if (_played >= _missions) {
    _missions = 0;
    if (auto* eng = engine::Engine::instance()) eng->requestQuit(0);
  }
}

CharacterNpc* AutoPlayer::SeenAlong(engine::Vec3 from, engine::Vec3 dir) {
  // What a round sent this way would meet first: a zombie, or the wall it stands behind.
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  if (!world || glm::length(dir) < 1e-6f) return nullptr;
  engine::RaycastHit hit;
  engine::QueryFilter filter;
  filter.layerMask = GameLayer::ShootHitTargetAll;
  if (!world->raycast(from, glm::normalize(dir), 1000.f, hit, filter) || !hit.node) return nullptr;
  return hit.node->getComponentInParent<CharacterNpc>();
}

engine::Vec3 AutoPlayer::HeadOf(CharacterNpc& z) {
  engine::Node* head = z.GetLookTf(EHitBodyPartType::Head);
  return head ? head->position() : z.node().position() + engine::Vec3(0.f, 1.6f, 0.f);
}

bool AutoPlayer::InSight(CharacterNpc& z) {
  engine::Node* cam = GameMainCamera::Tf();
  return cam && SeenAlong(cam->position(), HeadOf(z) - cam->position()) == &z;
}

CharacterNpc* AutoPlayer::ChooseTarget() {
  // Protect refugees first: the zombie nearest to any refugee; otherwise the nearest zombie.
  const bool refugees = !CharacterMsg::Refugees.empty();
  const engine::Vec3 me = CharacterMsg::PlayerPos();
  CharacterNpc* best = nullptr;
  float bestScore = 1e30f;
  for (auto& [uid, z] : CharacterMsg::Zombies) {
    if (!z || z->IsDead || !z->IsActive) continue;
    if (z == _skip && _skipTime > 0.f && CharacterMsg::Zombies.size() > 1) continue;
    const engine::Vec3 p = z->node().position();
    float score = glm::length(p - me);
    if (refugees) {
      float nearest = 1e30f;
      for (auto& [ruid, r] : CharacterMsg::Refugees)
        if (r && !r->IsDead) nearest = std::min(nearest, glm::length(r->node().position() - p));
      score = nearest * 4.f + score * 0.1f;
    }
    const engine::Vec3 sp = GameMainCamera::WorldToScreen(p);
    const engine::Vec2 size = Screen();
    if (sp.z <= 0.f || sp.x < 0.f || sp.y < 0.f || sp.x > size.x || sp.y > size.y) score += 500.f;  // off screen: a longer turn
    if (!InSight(*z)) score += 1000.f;                                                              // behind cover: a wasted round
    if (score < bestScore) {
      bestScore = score;
      best = z;
    }
  }
  return best;
}

void AutoPlayer::Fight() {
  const float dt = engine::Time::unscaledDeltaTime();
  _aimTime += dt;
  _skipTime -= dt;
  if (_aim == Aim::Fire) {
    // The finger has left the view (the release fires); the aim key follows.
    if (_aimTime > 0.05f) {
      Key(false);
      _aim = Aim::Recover;
      _aimTime = 0.f;
    }
    return;
  }
  if (_aim == Aim::Recover) {
    if (_aimTime > 0.9f) {  // the bolt and the scope come back
      _aim = Aim::Seek;
      _aimTime = 0.f;
      _target = nullptr;
    }
    return;
  }
  if (!_target || _target->IsDead || !_target->IsActive) {
    _target = ChooseTarget();
    _bestDist = 1e30f;
    _noBetter = 0.f;
    if (!_target) {
      if (_fingerDown && _aim == Aim::Scoped) {
        LiftFinger();
        _aim = Aim::Fire;
        _aimTime = 0.f;
      }
      return;
    }
    // A fresh target: a reaction delay and an error that shrinks as the aim settles.
    _aimError = engine::Vec3(Rand() - 0.5f, Rand() - 0.5f, Rand() - 0.5f) * 0.3f;
    if (_aim == Aim::Seek) _aimTime = -0.15f - 0.25f * Rand();
  }
  if (_aimTime < 0.f) return;  // reacting
  if (_aim == Aim::Raise) {
    // The aim key is down and the scope comes up; the finger waits for the zoom.
    if (_aimTime > 0.8f) {
      _aim = Aim::Scoped;
      _aimTime = 0.f;
    }
    return;
  }

  engine::Node* cam = GameMainCamera::Tf();
  if (!cam) return;
  const engine::Vec3 headPos = HeadOf(*_target);
  const engine::Vec3 world = headPos + _aimError;
  _aimError *= 0.9f;
  const engine::Vec3 s3 = GameMainCamera::WorldToScreen(world);
  const engine::Vec2 size = Screen();
  const engine::Vec2 err = s3.z > 0.f ? engine::Vec2(s3) - size * 0.5f : engine::Vec2(size.x, 0.f);

  // Turn the view by angles. How far the view turns per pixel of drag is what the player set
  // as the aim sensitivity, scaled to the screen's width; the scope's zoom does not change it.
  // Measuring it from the view's turn misleads: at the stage's limits the view does not turn.
  const engine::Vec3 f = cam->forward();
  const engine::Vec2 camAngles(std::atan2(f.x, f.z), -std::asin(std::clamp(f.y, -1.f, 1.f)));
  const engine::Vec3 toT = glm::normalize(world - cam->position());
  const engine::Vec2 tAngles(std::atan2(toT.x, toT.z), -std::asin(std::clamp(toT.y, -1.f, 1.f)));
  engine::Vec2 dAng = (tAngles - camAngles) * 57.29578f;
  if (dAng.x > 180.f) dAng.x -= 360.f;
  if (dAng.x < -180.f) dAng.x += 360.f;
  const float perPixel =
      std::max(0.01f, static_cast<float>(SettingModel::AimSensitivity()) * 0.01f + 0.08f) * 768.f / std::max(size.x, 1.f);
  _gain = engine::Vec2(perPixel, -perPixel);
  // The view eases onto where the drags point it (a sixth of a second or so), so part of
  // the turn already asked for is still to come: aim at what is left after it.
  if (_haveLast)
    _pending = _pending * (1.f - std::clamp(engine::Time::deltaTime() * 6.f, 0.f, 1.f)) + _lastMove * _gain;
  else
    _pending = engine::Vec2(0.f);
  engine::Vec2 move(0.f);
  for (int a = 0; a < 2; ++a) move[a] = std::clamp((dAng[a] - _pending[a]) / _gain[a] * 0.6f, -40.f, 40.f);
  if (std::getenv("HG_AUTOPLAY_TRACE"))
    std::fprintf(stderr, "aim %d t=%.2f dAng=%.2f,%.2f pend=%.2f,%.2f move=%.1f,%.1f gain=%.4f,%.4f err=%.0f\n", static_cast<int>(_aim),
                 _aimTime, dAng.x, dAng.y, _pending.x, _pending.y, move.x, move.y, _gain.x, _gain.y, glm::length(err));
  const bool wasDown = _fingerDown;
  // Before the scope is up a lifted finger does nothing: it is put down again in the middle
  // whenever it reaches the edge of the view.
  if (_aim == Aim::Seek && _fingerDown && !InDragRoom(_finger + move))
    LiftFinger();
  else
    Drag(move);
  _haveLast = wasDown && _fingerDown;
  _lastMove = _haveLast ? move : engine::Vec2(0.f);

  const float dist = glm::length(err);
  if (dist < _bestDist - 1.f) {
    _bestDist = dist;
    _noBetter = 0.f;
  } else if ((_noBetter += dt) > 2.5f) {
    _skip = _target;  // out of the view's limits or hidden: another one
    _skipTime = 6.f;
    _target = nullptr;
    _bestDist = 1e30f;
    _noBetter = 0.f;
    return;
  }
  // Near enough without the scope: lift the finger and raise the scope with the aim key.
  if (_aim == Aim::Seek && std::fabs(dAng.x) < 1.2f && std::fabs(dAng.y) < 1.2f && s3.z > 0.f) {
    LiftFinger();
    Key(true);
    _aim = Aim::Raise;
    _aimTime = 0.f;
    return;
  }
  // Settled on the head once the scope is up: release to fire (or give up waiting and fire).
  const bool lost = _aim == Aim::Scoped && _aimTime > 0.3f &&
                    (std::fabs(dAng.x) > 6.f || std::fabs(dAng.y) > 6.f || (_fingerDown && !InDragRoom(_finger + move)));
  // The round goes where the scope points: fire only with the target itself under the
  // crosshair, not the wall in front of it.
  engine::Node* scope = AimCamera::TfCamera() ? AimCamera::TfCamera() : cam;
  const bool onTarget = _aim == Aim::Scoped && SeenAlong(scope->position(), scope->forward()) == _target;
  if (_aim == Aim::Scoped && !onTarget && !lost && _aimTime > 3.f && _aimTime < 8.f && ChooseTarget() != _target) {
    _skip = _target;  // hidden for too long: another one, the scope stays up
    _skipTime = 6.f;
    _target = nullptr;
    return;
  }
  if (_aim == Aim::Scoped && ((_aimTime > 0.3f && dist < size.y * 0.01f && onTarget) || _aimTime > 8.f || lost)) {
    LiftFinger();
    _aim = Aim::Fire;
    _aimTime = 0.f;
  }
}
