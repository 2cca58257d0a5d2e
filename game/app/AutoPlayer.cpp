#include "game/app/AutoPlayer.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/app/AllocationTrace.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameStats.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/nav/NavAgent.h"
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
#include "game/characters/TargetMeshCollider.h"
#include "game/characters/ZombieBase.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/data/EObjType.h"
#include "game/data/EnumNames.h"
#include "game/data/SettingModel.h"
#include "game/flow/GameFsm.h"
#include "game/input/UiDownUp.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/stage/ExplosiveBase.h"
#include "game/stage/GameSceneMsg.h"
#include "game/stage/StageItemObjBase.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiGetWeapon.h"
#include "game/ui/UiGuide.h"
#include "game/ui/UiHouseAd.h"
#include "game/ui/UiSightSniper.h"
#include "game/ui/UiWeaponUpgradePanel.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
char kShotOp;
// Seconds from the shot to a barrel's blast (the round's flight and the fuse).
constexpr float kBlastLead = 0.35f;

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

const void* CharacterOfZone(engine::Node* node) {
  auto* zone = node ? node->getComponent<TargetMeshCollider>() : nullptr;
  return zone ? zone->Character : nullptr;
}

bool TakesInput(PrefabUi* page) {
  return page && (!page->CanvasGroup || (page->CanvasGroup->interactable() && page->CanvasGroup->alpha() > 0.99f));
}
}  // namespace

void AutoPlayer::onCreate() {
  _line.reserve(SniperBullet::kMaxHits);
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
    if (GameFsm::CurEGameState() == EGameFsmState::LoadStage) {
      _loadStart = std::chrono::steady_clock::now();
      // Room for the coming battle's samples (a long battle is a few minutes).
      if (auto* eng = engine::Engine::instance()) eng->frameStats().reserveAhead(30000);
    }
    if (GameFsm::CurEGameState() == EGameFsmState::BattleEnter)
      _loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _loadStart).count();
    if (GameFsm::CurEGameState() == EGameFsmState::Battling) BeginBattle();
    if (GameFsm::CurEGameState() == EGameFsmState::BattleEnd) EndBattle();
  }
  _inState += dt;
  // With --alloc-trace the bot files the stacks of battle frames only (loading makes far
  // more than the table holds), the first second (the entry) apart from the steady frames.
  if (engine::AllocationTrace::armed())
    engine::AllocationTrace::setSection(GameFsm::CurEGameState() != EGameFsmState::Battling ? nullptr
                                        : _inState < 1.f                                    ? "battle, first second"
                                                                                            : "battle");
  if (CharacterMsg::KilledZombies != _lastKills) {
    _lastKills = CharacterMsg::KilledZombies;
    Progress();
  }
  _idle += dt;
  if (_idle > StuckSeconds) {
    // Where the zombies left stand (and where they were born), for whoever looks into it.
    std::string left;
    for (auto& [uid, z] : CharacterMsg::Zombies) {
      if (!z || z->IsDead || !z->IsActive) continue;
      const engine::Vec3 p = z->node().position();
      char one[200];
      const auto* zb = dynamic_cast<ZombieBase*>(z);
      const float pace = z->Agent ? glm::length(z->Agent->velocity()) : 0.f;
      std::snprintf(one, sizeof one, "%s{\"at\":[%.1f,%.1f],\"from\":[%.1f,%.1f],\"state\":\"%s\",\"pace\":%.2f,\"inSight\":%s}",
                    left.empty() ? "" : ",", p.x, p.z, z->GuardPos.x, z->GuardPos.z, zb ? ZombieAniStateName(zb->CurAniState) : "", pace,
                    InSight(Target{z, nullptr}) ? "true" : "false");
      left += one;
    }
    std::printf("{\"stuck\":\"%s\",\"mission\":%d,\"seconds\":%.0f,\"frame\":%lld,\"zombies\":[%s]}\n", GameFsm::GetCurState().c_str(),
                MissionModel::CurMissionId(), StuckSeconds, static_cast<long long>(engine::Time::frameCount()), left.c_str());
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
  // A guide card first: read it a moment, then tap it away.
  engine::Node& root = engine::Engine::instance()->world().persistentRoot();
  if (auto* guide = FindActive<UiGuide>(root)) {
    _shownFor = 0.f;
    if (TakesInput(guide) && guide->button && (_guideFor += engine::Time::unscaledDeltaTime()) > 1.f) {
      Tap(ButtonCentre(guide->button->node()));
      _guideFor = 0.f;
    }
    return;
  }
  _guideFor = 0.f;
  // The battle screen comes up and the weapon comes in; then a press of the aim key starts
  // the battle.
  if (!UiDownUp::Shown()) {
    _shownFor = 0.f;
    return;
  }
  if ((_shownFor += engine::Time::unscaledDeltaTime()) < 1.5f) return;
  Key(!_keyDown);
}

void AutoPlayer::BeginBattle() {
  _inBattle = true;
  _battleMeasured = false;
  _reported = false;
  _shots = 0;
  _barrelShots = 0;
  _coinsAtStart = PlayerModel::CurCoin();
  _aim = Aim::Seek;
  _target = {};
  _missionId = MissionModel::CurMissionId();
  _stage = std::to_string(MissionModel::tempMissionId);
  _mode = EnumName(MissionModel::CurEGameModeType());
  _weapon = WeaponName(MissionModel::CurWeaponType());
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
    _wallP50 = s.wallMs.p50;
    _wallP99 = s.wallMs.p99;
    _fps = s.wallMs.mean > 0.0 ? 1000.0 / s.wallMs.mean : 0.0;
    _allocP50 = s.allocations.p50;
    _allocP99 = s.allocations.p99;
    _allocMax = s.allocations.max;
    _battleMeasured = true;
  }
}

bool AutoPlayer::ResultPages() {
  engine::Node& root = engine::Engine::instance()->world().persistentRoot();
  // A house advert (windowed runs): closed once its close button is there.
  if (auto* ad = UiHouseAd::Current()) {
    if (ad->btClose && ad->btClose->node().activeInHierarchy()) Tap(ButtonCentre(ad->btClose->node()));
    return true;
  }
  // The new-gun announcement: OK goes on into the battle.
  if (auto* gift = FindActive<UiGetWeapon>(root)) {
    if (TakesInput(gift) && gift->btOk) Tap(ButtonCentre(gift->btOk->node()));
    return true;
  }
  // The upgrade screen after some wins: the bot buys nothing and goes on.
  if (auto* upgrade = FindActive<UiWeaponUpgradePanel>(root)) {
    if (TakesInput(upgrade) && upgrade->btClose && _missions > 0) Tap(ButtonCentre(upgrade->btClose->node()));
    return true;
  }
  if (auto* win = FindActive<UiGameWin>(root)) {
    if (!TakesInput(win) || (win->CreditedCoins() == 0 && UiGameWin::SettlementData().Coins() > 0)) return true;
    engine::Button* next = nullptr;
    if (win->btNext && win->btNext->node().activeInHierarchy())
      next = win->btNext;
    else if (win->btNoThanks && win->btNoThanks->node().activeInHierarchy() && (!win->cgNoThanks || win->cgNoThanks->alpha() > 0.99f))
      next = win->btNoThanks;
    if (!next) return true;  // a boss mission's decline button comes after 3 s
    const int32_t stars = UiGameWin::SettlementData().Get(EGameWinItemType::StarLevel);
    if (_pictures.WinPage(*win, stars, _inState)) return true;
    if (!_reported) Report(true, UiGameWin::SettlementData().Get(EGameWinItemType::StarLevel), PlayerModel::CurCoin() - _coinsAtStart);
    if (_missions > 0) Tap(ButtonCentre(next->node()));
    return true;
  }
  if (auto* failed = FindActive<UiGameFailed>(root)) {
    if (!TakesInput(failed) || !failed->btRestart) return true;
    if (_pictures.LossPage(_inState)) return true;
    if (!_reported) Report(false, 0, PlayerModel::CurCoin() - _coinsAtStart);
    if (_missions > 0) Tap(ButtonCentre(failed->btRestart->node()));
    return true;
  }
  return false;
}

void AutoPlayer::Report(bool win, int32_t stars, int32_t coins) {
  _reported = true;
  _inBattle = false;
  if (win) {
    ++_played;
    _lossesInARow = 0;
  } else {
    ++_lossesInARow;
  }
  Progress();
  const double frames = static_cast<double>(_battleFrames);
  std::printf(
      "{\"mission\":%d,\"stage\":%s,\"mode\":\"%s\",\"weapon\":\"%s\",\"result\":\"%s\",\"stars\":%d,\"shots\":%d,\"kills\":%d,"
      "\"headKills\":%d,\"barrelShots\":%d,\"coins\":%d,\"battleFrames\":%.0f,\"cpuMs\":{\"p50\":%.3f,\"p99\":%.3f,\"max\":%.3f},"
      "\"wallMs\":{\"p50\":%.3f,\"p99\":%.3f},\"fps\":%.1f,"
      "\"allocationsPerFrame\":{\"p50\":%.0f,\"p99\":%.0f,\"max\":%.0f},\"loadMs\":%.1f}\n",
      _missionId, _stage.c_str(), _mode.c_str(), _weapon.c_str(), win ? "win" : "loss", stars, _shots, _kills, _headKills, _barrelShots, coins, frames,
      _cpuP50, _cpuP99, _cpuMax, _wallP50, _wallP99, _fps, _allocP50, _allocP99, _allocMax, _loadMs);
  std::fflush(stdout);
  if (_lossesInARow >= kAttempts) {
    // A stage the bot cannot win in three attempts: a fault of the stage (or of the bot).
    std::printf("{\"gaveUp\":%d,\"stage\":%s,\"attempts\":%d}\n", _missionId, _stage.c_str(), kAttempts);
    std::fflush(stdout);
    _missions = 0;
    if (auto* eng = engine::Engine::instance()) eng->requestQuit(1);
  } else if (_played >= _missions) {
    _missions = 0;
    if (auto* eng = engine::Engine::instance()) eng->requestQuit(0);
  }
}

AutoPlayer::Target AutoPlayer::SeenAlong(engine::Vec3 from, engine::Vec3 dir, bool* head, engine::Vec3* point) {
  // What a round sent this way would meet first: a zombie, an item, or the wall in front.
  if (head) *head = false;
  if (point) *point = from + dir * 1000.f;
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  if (!world || glm::length(dir) < 1e-6f) return {};
  engine::RaycastHit hit;
  engine::QueryFilter filter;
  filter.layerMask = GameLayer::ShootHitTargetAll;
  if (!world->raycast(from, glm::normalize(dir), 1000.f, hit, filter) || !hit.node) return {};
  if (point) *point = hit.point;
  Target t;
  t.zombie = hit.node->getComponentInParent<CharacterNpc>();
  if (!t.zombie) t.item = hit.node->getComponentInParent<StageItemObjBase>();
  if (head && t.zombie) {
    auto* zone = hit.node->getComponent<TargetMeshCollider>();
    *head = zone && zone->ColliderType() == EHitBodyPartType::Head;
  }
  return t;
}

bool AutoPlayer::Alive(const Target& t) const {
  if (t.zombie) return !t.zombie->IsDead && t.zombie->IsActive;
  if (t.item) {
    auto* ex = dynamic_cast<ExplosiveBase*>(t.item);
    return !t.item->IsDead && t.item->IsActive && (!ex || !ex->IsExploding());
  }
  return false;
}

engine::Vec3 AutoPlayer::PartPoint(const Target& t, int part) const {
  if (t.item) return t.item->node().position() + engine::Vec3(0.f, 0.6f, 0.f);
  CharacterNpc& z = *t.zombie;
  engine::Node* headNode = z.GetLookTf(EHitBodyPartType::Head);
  const engine::Vec3 head = z.tfHeadLock ? z.tfHeadLock->position()
                            : headNode   ? headNode->position()
                                         : z.node().position() + engine::Vec3(0.f, 1.6f, 0.f);
  const engine::Vec3 feet = z.node().position();
  // The head first (a rocket goes for the chest, it bursts on whatever it touches), then
  // what else shows: the chest, the hips.
  // The rifle's kick and spread put its rounds round the chest as well.
  const EWeaponType weapon = MissionModel::CurWeaponType();
  const int first = weapon == EWeaponType::Rocket || weapon == EWeaponType::AssaultRifle ? 1 : 0;
  switch ((part + first) % kParts) {
    case 0: return head;
    case 1: return head + (feet - head) * 0.3f;
    default: return head + (feet - head) * 0.55f;
  }
}

engine::Vec3 AutoPlayer::AimPoint(const Target& t) const {
  // The first part in sight from the view; the head when none shows.
  engine::Node* cam = GameMainCamera::Tf();
  if (!cam || t.item) return PartPoint(t, 0);
  for (int part = 0; part < kParts; ++part)
    if (Clear(t, part)) return PartPoint(t, part);
  return PartPoint(t, 0);
}

bool AutoPlayer::InSight(const Target& t) const {
  for (int part = 0; part < (t.item ? 1 : kParts); ++part)
    if (Clear(t, part)) return true;
  return false;
}

bool AutoPlayer::Clear(const Target& t, int part) const {
  engine::Node* cam = GameMainCamera::Tf();
  if (!cam) return false;
  const engine::Vec3 dir = PartPoint(t, part) - cam->position();
  return SeenAlong(cam->position(), dir) == t && !HitsRefugee(cam->position(), dir);
}

bool AutoPlayer::HitsRefugee(engine::Vec3 from, engine::Vec3 dir) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  if (CharacterMsg::Refugees.empty() || !world || glm::length(dir) < 1e-6f) return false;
  // The round's own walk along the line: the same ray, the same surfaces that stop it.
  std::array<engine::RaycastHit, SniperBullet::kMaxHits> hits;
  engine::QueryFilter filter;
  filter.layerMask = GameLayer::ShootHitTargetAll;
  const int n = world->raycastAll(from, glm::normalize(dir), engine::PhysicsWorld::kUnlimited, hits.data(), SniperBullet::kMaxHits, filter);
  SniperBullet::ResolveHits(hits.data(), n, from, 0.f, &CharacterOfZone, _line);
  for (const SniperBullet::ShotHit& hit : _line) {
    if (hit.Action != SniperBullet::EHitAction::Character || !hit.Node) continue;
    auto* zone = hit.Node->getComponent<TargetMeshCollider>();
    if (zone && zone->Character && zone->Character->CharacterCamp == ECharacterCamp::Amicable) return true;
  }
  return false;
}

float AutoPlayer::Urgency(CharacterNpc& z) const {
  const engine::Vec3 p = z.node().position();
  float score = glm::length(p - CharacterMsg::PlayerPos());
  // Seconds to what it goes for at the pace it is seen going: a runner first.
  const float pace = z.Agent ? glm::length(engine::Vec3(z.Agent->velocity().x, 0.f, z.Agent->velocity().z)) : 1.f;
  if (!CharacterMsg::Refugees.empty()) {
    float nearest = 1e30f;
    for (auto& [ruid, r] : CharacterMsg::Refugees)
      if (r && !r->IsDead) nearest = std::min(nearest, glm::length(r->node().position() - p));
    score = nearest / std::max(pace, 0.6f) * 4.f + score * 0.1f;
  } else if (MissionModel::CurEGameModeType() == EGameModeType::ZombieSiege && !GameSceneMsg::Exits.empty()) {
    float nearest = 1e30f;
    for (const engine::Vec3& e : GameSceneMsg::Exits) nearest = std::min(nearest, glm::length(e - p));
    score = nearest / std::max(pace, 0.6f) * 4.f + score * 0.1f;
  }
  return score;
}

AutoPlayer::Target AutoPlayer::ChooseTarget(bool visibleOnly) {
  // Refugees first: the zombie nearest to any refugee; at a siege the zombie nearest to a
  // safe house; otherwise the nearest zombie. A barrel or gas tank with two or more zombies
  // within its blast (and no refugee) goes before them all.
  const engine::Vec2 size = Screen();
  Target best;
  float bestScore = 1e30f;
  auto consider = [&](const Target& t, float score) {
    if (t == _skip && _skipTime > 0.f) score += 2000.f;
    const engine::Vec3 sp = GameMainCamera::WorldToScreen(AimPoint(t));
    if (sp.z <= 0.f || sp.x < 0.f || sp.y < 0.f || sp.x > size.x || sp.y > size.y) score += 60.f;  // off screen: a longer turn
    if (!InSight(t)) {
      if (visibleOnly) return;
      score += 5000.f;  // behind cover: wait for it to come out
    }
    if (score < bestScore) {
      bestScore = score;
      best = t;
    }
  };
  for (auto& [uid, z] : CharacterMsg::Zombies) {
    if (!z || z->IsDead || !z->IsActive) continue;
    Target t;
    t.zombie = z;
    consider(t, Urgency(*z));
  }
  for (StageItemObjBase* item : GameSceneMsg::StageItems) {
    if (!item || !item->DtItemData || item->ObjType() != EObjType::Explosive) continue;
    Target t;
    t.item = item;
    if (!Alive(t)) continue;
    // Zombies in the blast when it goes off: where each is heading a moment from now (the
    // round's flight and the fuse), a little inside the blast's edge.
    const engine::Vec3 p = item->node().position();
    const float radius = item->DtItemData->eRadius * 0.9f;
    int near = 0;
    CharacterNpc* one = nullptr;
    for (auto& [uid, z] : CharacterMsg::Zombies) {
      if (!z || z->IsDead || !z->IsActive) continue;
      const engine::Vec3 v = z->Agent ? engine::Vec3(z->Agent->velocity().x, 0.f, z->Agent->velocity().z) : engine::Vec3(0.f);
      const engine::Vec3 at = z->node().position() + v * kBlastLead;
      if (glm::length(engine::Vec3(at.x - p.x, 0.f, at.z - p.z)) < radius) {
        ++near;
        one = z;
      }
    }
    bool refugee = false;
    for (auto& [ruid, r] : CharacterMsg::Refugees)
      if (r && !r->IsDead && glm::length(r->node().position() - p) < item->DtItemData->eRadius + 2.f) refugee = true;
    if (refugee || near == 0) continue;
    // Two or more in the blast: one round for them all, before anything else. One alone pays
    // when the barrel is in sight and the zombie is not (it stands behind cover beside it):
    // the barrel goes a little before that zombie itself.
    if (near >= 2)
      consider(t, -100.f * static_cast<float>(near));
    else if (one && !InSight(Target{one, nullptr}))
      consider(t, Urgency(*one) - 5.f);
  }
  return best;
}

bool AutoPlayer::ScopeUp() { return AimCamera::FieldValue() < AimCamera::AimDefaultField - 2.f; }

void AutoPlayer::CancelAim() {
  engine::Node& root = engine::Engine::instance()->world().persistentRoot();
  UiSightSniper* sight = FindActive<UiSightSniper>(root);
  if (sight && sight->btCancel && UiSightSniper::CancelAimState()) {
    const engine::Vec2 p = ButtonCentre(*sight->btCancel);
    engine::Input::queue(engine::InputEvent::press(1, p));
    engine::Input::queue(engine::InputEvent::release(1, p));
  }
  // The finger on the view and the aim key let go a moment later (Recover), once the scope
  // has gone down: let go now, they would fire it.
  _edge = 0.f;
  _aim = Aim::Recover;
  _aimTime = 0.f;
}

void AutoPlayer::Release() {
  // The finger leaves the view: with the scope up that fires.
  if (std::getenv("HG_AUTOPLAY_TRACE")) {
    engine::Node* sc = AimCamera::TfCamera();
    if (sc)
      std::fprintf(stderr, "release frame %lld from %.4f,%.4f,%.4f along %.5f,%.5f,%.5f\n",
                   static_cast<long long>(engine::Time::frameCount()), sc->position().x, sc->position().y, sc->position().z,
                   sc->forward().x, sc->forward().y, sc->forward().z);
  }
  LiftFinger();
  if (_target.item) ++_barrelShots;
  _shotsAtRelease = _shots;
  _aim = Aim::Fire;
  _aimTime = 0.f;
}

void AutoPlayer::Fight() {
  const float dt = engine::Time::unscaledDeltaTime();
  _pictures.Battle(dt);  // the battle's moments, for a run that saves pictures
  const bool rifle = MissionModel::CurWeaponType() == EWeaponType::AssaultRifle;
  _aimTime += dt;
  _skipTime -= dt;
  if (_aim == Aim::Fire) {
    // The gun fires a couple of frames after the lift: a finger put back before that (one
    // slow frame is longer than the wait) would be taken for the next shot's. The rifle's
    // burst ends with the lift, which fires nothing: no round to wait for.
    if (_aimTime <= 0.05f || (!rifle && _shots == _shotsAtRelease && _aimTime < 0.5f)) return;
    // The finger has left the view (the release fires). With another zombie in sight the
    // sniper keeps the aim key down and puts the finger straight back on the view: the bolt
    // comes round with the scope still up, ready for the next shot. Otherwise the aim key
    // follows the finger and the scope comes down.
    _target = {};
    // The next target is the one that matters most, in sight and near the crosshair.
    Target next = MissionModel::CurWeaponType() == EWeaponType::Sniper ? ChooseTarget(false) : Target{};
    engine::Node* sc = AimCamera::TfCamera();
    if (next && InSight(next) && sc && glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(AimPoint(next) - sc->position()), sc->forward()), -1.f, 1.f))) < 6.f) {
      Drag(engine::Vec2(0.f));
      _target = next;
      _aim = Aim::Cycle;
    } else {
      Key(false);
      _aim = Aim::Recover;
    }
    _aimTime = 0.f;
    return;
  }
  if (_aim == Aim::Cycle) {
    // The bolt is worked; the scope's cancel button slides back in when it is done. A
    // magazine run dry reloads with the scope down instead: let go and start again.
    if (_aimTime > 0.3f && UiSightSniper::CancelAimState()) {
      _aim = Aim::Scoped;
      _aimTime = 0.f;
    } else if (_aimTime > 1.8f) {
      LiftFinger();
      Key(false);
      _aim = Aim::Recover;
      _aimTime = 0.f;
    }
    return;
  }
  if (_aim == Aim::Recover) {
    if (_aimTime > 0.15f) {
      LiftFinger();
      Key(false);
    }
    if (_aimTime > (rifle ? 0.3f : 0.9f)) {  // the bolt and the scope come back
      _aim = Aim::Seek;
      _aimTime = 0.f;
      _target = {};
    }
    return;
  }
  if (!_target || !Alive(_target)) {
    const bool scoped = _aim == Aim::Scoped || _aim == Aim::Raise;
    _target = ChooseTarget(false);
    _bestDist = 1e30f;
    _noBetter = 0.f;
    _hidden = 0.f;
    _lineBlocked = 0.f;
    _settled = 0.f;
    if (!_target) {
      if (scoped) Release();  // nothing left to shoot: the battle is ending
      return;
    }
    // A fresh target: a reaction delay and an error that shrinks as the aim settles.
    _aimError = engine::Vec3(Rand() - 0.5f, Rand() - 0.5f, Rand() - 0.5f) * 0.6f;
    if (!scoped) _aimTime = -0.2f - 0.3f * Rand();
  }
  if (_aimTime < 0.f) return;  // reacting
  if (_aim == Aim::Raise) {
    // The aim key is down and the scope comes up; the finger waits for the zoom. A press the
    // gun did not take (its aim area was away for a reload) leaves the view wide: let go and
    // press again.
    if (_aimTime > (rifle ? 0.3f : 0.8f)) {
      _aim = ScopeUp() ? Aim::Scoped : Aim::Recover;
      _aimTime = 0.f;
      if (_aim == Aim::Recover) Key(false);
    }
    return;
  }
  if (_aim == Aim::Scoped && !ScopeUp()) {
    // The scope has come down by itself (a reload): start again.
    if ((_scopeDown += dt) > 0.3f) {
      _scopeDown = 0.f;
      _aim = Aim::Recover;
      _aimTime = 0.f;
      return;
    }
  } else {
    _scopeDown = 0.f;
  }

  engine::Node* cam = GameMainCamera::Tf();
  if (!cam) return;
  const engine::Vec3 world = AimPoint(_target) + _aimError;
  _aimError *= std::pow(0.02f, dt);  // the hand steadies within a second or so
  const engine::Vec3 s3 = GameMainCamera::WorldToScreen(world);
  const engine::Vec2 size = Screen();
  const engine::Vec2 err = s3.z > 0.f ? engine::Vec2(s3) - size * 0.5f : engine::Vec2(size.x, 0.f);

  // Turn the view by angles. How far the view turns per pixel of drag is what the player set
  // as the aim sensitivity, scaled to the screen's width; the scope's zoom does not change it.
  // Measuring it from the view's turn misleads: at the stage's limits the view does not turn.
  engine::Node* scope = AimCamera::TfCamera() && _aim == Aim::Scoped ? AimCamera::TfCamera() : cam;
  const engine::Vec3 f = scope->forward();
  const engine::Vec2 camAngles(std::atan2(f.x, f.z), -std::asin(std::clamp(f.y, -1.f, 1.f)));
  const engine::Vec3 toT = glm::normalize(world - scope->position());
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
  // Quick on a long turn, gentle on the last degree (a hand slows down as it arrives).
  // With the scope up the hand only nudges: a small share of what is off each frame, which
  // the view's easing cannot make overshoot, so the crosshair creeps onto a distant head.
  // A walking target is followed: the hand moves with it as well as onto it.
  engine::Vec2 follow(0.f);
  if (_haveTargetAngles && _followed == _target) {
    follow = (tAngles - _lastTargetAngles) * 57.29578f;
    if (follow.x > 180.f) follow.x -= 360.f;
    if (follow.x < -180.f) follow.x += 360.f;
  }
  _lastTargetAngles = tAngles;
  _haveTargetAngles = true;
  _followed = _target;
  engine::Vec2 move(0.f);
  for (int a = 0; a < 2; ++a)
    move[a] = _aim == Aim::Scoped
                  ? std::clamp((dAng[a] * (rifle ? 0.3f : 0.12f) + follow[a]) / _gain[a], rifle ? -40.f : -12.f, rifle ? 40.f : 12.f)
                  : std::clamp((dAng[a] * (glm::length(dAng) > 4.f ? 0.25f : 0.12f) + follow[a]) / _gain[a], -40.f, 40.f);
  if (std::getenv("HG_AUTOPLAY_TRACE"))
    std::fprintf(stderr, "aim %d t=%.2f ts=%.2f cam=%.1f,%.1f dAng=%.2f,%.2f pend=%.2f,%.2f move=%.1f,%.1f err=%.0f item=%d d=%.1f\n",
                 static_cast<int>(_aim), _aimTime, engine::Time::timeScale(), camAngles.x * 57.3f, camAngles.y * 57.3f, dAng.x, dAng.y,
                 _pending.x, _pending.y, move.x, move.y, glm::length(err), _target.item != nullptr, glm::length(world - cam->position()));
  // The rifle kicks the view up with every round: the hand pulls down as it fires.
  if (rifle && _aim == Aim::Scoped && _shots > _shotsSeen) move.y += 0.9f * static_cast<float>(_shots - _shotsSeen) / _gain.y;
  _shotsSeen = _shots;
  const bool wasDown = _fingerDown;
  // A lifted finger does nothing to the view before the scope is up: it is put down again in
  // the middle whenever it reaches the edge of the view.
  if (_aim == Aim::Seek && _fingerDown && !InDragRoom(_finger + move))
    LiftFinger();
  else if (_aim == Aim::Scoped && (AimCamera::HeadshotRunning() || (_fingerDown && !InDragRoom(_finger + move)))) {
    // With the scope up a lift would fire: hold still (and while a head shot's close-up has
    // the view). A finger at the edge of the view with the target still far off, or not under
    // the crosshair, lowers the scope with the cancel button, a second finger's tap, and starts
    // again: held there, the finger takes the crosshair no nearer.
    move = engine::Vec2(0.f);
    if (!AimCamera::HeadshotRunning() && (_edge += dt) > 0.4f && (glm::length(dAng) > 1.f || _hidden > 0.4f)) {
      CancelAim();
      return;
    }
  } else {
    _edge = 0.f;
    Drag(move);
  }
  _haveLast = wasDown && _fingerDown;
  _lastMove = _haveLast ? move : engine::Vec2(0.f);

  const float dist = glm::length(err);
  if (_aim == Aim::Seek) {
    // Dragging and the view does not turn: the target is past the view's limits for now.
    if (glm::length(move) > 8.f && _haveStuckAngles && glm::length(camAngles - _stuckAngles) * 57.29578f < 0.05f) {
      if ((_blocked += dt) > 0.5f) {
        _blocked = 0.f;
        _skip = _target;
        _skipTime = 3.f;
        _target = {};
        return;
      }
    } else {
      _blocked = 0.f;
    }
    _stuckAngles = camAngles;
    _haveStuckAngles = true;
    // Not getting any nearer (the view's limits, or a target that walks away behind cover).
    if (dist < _bestDist - 1.f) {
      _bestDist = dist;
      _noBetter = 0.f;
    } else if ((_noBetter += dt) > 2.5f) {
      _skip = _target;
      _skipTime = 6.f;
      _target = {};
      return;
    }
    // A hidden target: keep the view on it and wait, but go for one that shows itself.
    if (!InSight(_target)) {
      if (std::getenv("HG_AUTOPLAY_TRACE"))
        for (int part = 0; part < kParts; ++part) {
          engine::RaycastHit hit;
          engine::QueryFilter filter;
          filter.layerMask = GameLayer::ShootHitTargetAll;
          const engine::Vec3 p = PartPoint(_target, part);
          if (engine::PhysicsWorld::current()->raycast(cam->position(), glm::normalize(p - cam->position()), 1000.f, hit, filter) &&
              hit.node)
            std::fprintf(stderr, "seek-hidden part %d behind %s/%s at %.1f of %.1f p=%.2f,%.2f,%.2f\n", part,
                         hit.node->parent() ? hit.node->parent()->name().c_str() : "", hit.node->name().c_str(), hit.distance,
                         glm::length(p - cam->position()), p.x, p.y, p.z);
        }
      // At a siege or beside refugees a hidden runner that is soon there is worth the wait
      // (six seconds of its pace or so) more than a walker in the open.
      if (Target other = ChooseTarget(true)) {
        const bool urgent = (MissionModel::CurEGameModeType() == EGameModeType::ZombieSiege || !CharacterMsg::Refugees.empty()) &&
                            _target.zombie && other.zombie && Urgency(*other.zombie) > Urgency(*_target.zombie) + 24.f;
        if (!urgent) {
          _target = other;
          _bestDist = 1e30f;
          _noBetter = 0.f;
        }
      }
      return;
    }
    // Near enough without the scope: raise it with the aim key and keep the finger down. The
    // rifle fires as soon as its scope is up, so it is raised only with the crosshair already
    // on the zombie's body; it takes the long shots too (the nearest zombie in sight is the
    // one chosen): a far zombie left to come on may go behind the buildings for minutes.
    // The view must be coming to rest on it, not swinging past: the turn still to come
    // (a close zombie crosses the view fast) lands where it is aimed only when it is small.
    const float range = glm::length(world - scope->position());
    const bool inRange = !rifle || range < 170.f;
    const float near = rifle ? std::max(0.4f, glm::degrees(std::atan2(0.3f, range))) : std::max(1.5f, glm::degrees(std::atan2(0.25f, range)));
    const engine::Vec2 landing = dAng - _pending;
    if (inRange && std::fabs(landing.x) < near && std::fabs(landing.y) < near && glm::length(_pending) < near && s3.z > 0.f) {
      Key(true);
      _aim = Aim::Raise;
      _aimTime = 0.f;
    }
    return;
  }

  // Scoped. The round goes where the scope points: fire with the target itself under the
  // crosshair, the head when it is a zombie (the body after a while of trying).
  bool head = false;
  engine::Vec3 point(0.f);
  const Target under = SeenAlong(scope->position(), scope->forward(), &head, &point);
  // A rocket bursts where it lands: near enough the target's feet is as good as a hit.
  const bool rocket = MissionModel::CurWeaponType() == EWeaponType::Rocket;
  const bool onTarget = under == _target || (rocket && _target.zombie && glm::length(point - _target.zombie->node().position()) < 2.5f);
  // Another zombie's head in front of the crosshair is as good a shot.
  if (!onTarget && head && under.zombie && under.zombie->CharacterCamp == ECharacterCamp::Rival && Alive(under) &&
      glm::length(dAng) < 0.6f && !HitsRefugee(scope->position(), scope->forward())) {
    _target = under;
    Release();
    return;
  }
  // A refugee behind the mark on the line (looked for as a shot is about to go, and all the
  // while the rifle fires): no shot until the line clears, and the mark counts as hidden.
  if (rifle && onTarget && HitsRefugee(scope->position(), scope->forward())) _lineBlocked = 0.3f;
  _hidden = onTarget && _lineBlocked <= 0.f ? 0.f : _hidden + dt;
  _lineBlocked -= dt;
  if (std::getenv("HG_AUTOPLAY_TRACE") && !onTarget) {
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layerMask = GameLayer::ShootHitTargetAll;
    engine::PhysicsWorld* w = engine::PhysicsWorld::current();
    if (w && w->raycast(scope->position(), scope->forward(), 1000.f, hit, filter) && hit.node)
      std::fprintf(stderr, "hidden behind %s/%s tag %s at %.1f (target at %.1f)\n",
                   hit.node->parent() ? hit.node->parent()->name().c_str() : "", hit.node->name().c_str(), hit.node->tag().c_str(),
                   hit.distance, glm::length(AimPoint(_target) - scope->position()));
  }
  if (onTarget && !head) _settled += dt;
  if (rifle) {
    // The rifle fires by itself while the aim is held; let go when nothing is to be hit, or
    // in bursts when the kick has thrown the aim off.
    // Off by more than the zombie's width (a close one is wide in the scope).
    const float wide = std::max(2.5f, glm::degrees(std::atan2(0.5f, glm::length(world - scope->position()))));
    if (_hidden > 0.3f || glm::length(dAng) > wide) Release();
    return;
  }
  if (_hidden > 1.5f) {
    // Gone behind something: another target in sight, or wait with the scope up for this one
    // to come out (lowering the scope would cost a round).
    if (Target other = ChooseTarget(true); other && !(other == _target)) {
      _skip = _target;
      _skipTime = 4.f;
      _target = other;
      _hidden = 0.f;
      _lineBlocked = 0.f;
      _settled = 0.f;
    }
    return;
  }
  // A careful shot: the crosshair on the mark and moving with it, not swinging past it. The
  // gun fires a couple of frames after the finger lifts, along the aim of that moment, and a
  // view still easing onto the last drags carries the crosshair off a distant head by then
  // unless the target moves the same way.
  // Where the crosshair will be against the mark when the round leaves: the view turns on by
  // what it still eases through, the mark walks on as it did this frame. At a low frame rate
  // a frame is long enough for a distant head to walk out from under the crosshair, so the
  // shot waits until the mark's centre, not its edge, will be there (a long wait loosens it).
  const bool steady = glm::length(dAng) < 0.4f;
  const float ease = 1.f - std::pow(1.f - std::clamp(engine::Time::deltaTime() * 6.f, 0.f, 1.f), 2.f);
  const engine::Vec2 turn = (_pending + move * _gain) * ease;
  const engine::Vec2 drift = turn - follow * 2.f;
  const float markRadius = glm::degrees(std::atan2(_target.item || !head ? 0.25f : 0.1f, glm::length(world - scope->position())));
  const bool centred = glm::length(dAng + follow - turn) < markRadius * (1.f + std::max(0.f, _aimTime - 2.f));
  const bool still = rocket || (glm::length(drift) < 0.05f && centred);
  if (!onTarget || !steady || !still || !(head || _target.item || rocket || _settled > 1.2f)) return;
  if (HitsRefugee(scope->position(), scope->forward()))
    _lineBlocked = 0.3f;
  else
    Release();
}
