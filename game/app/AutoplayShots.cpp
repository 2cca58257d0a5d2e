#include "game/app/AutoplayShots.h"

#include "engine/app/Engine.h"
#include "engine/app/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/AimCamera.h"
#include "game/camera/GameMainCamera.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/CharactersEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/ui/UiCharacterHeadPanel.h"
#include "game/ui/UiDamage.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiManager.h"

namespace {

char kDeathOp;

engine::Vec2 ScreenSize() {
  auto* eng = engine::Engine::instance();
  return eng ? engine::Vec2(static_cast<float>(eng->screenWidth()), static_cast<float>(eng->screenHeight())) : engine::Vec2(1280.f, 720.f);
}

// Whether a screen point is in what the player sees: the window, or the scope's circle while
// the scope is up (the rest is the scope's black).
bool InView(engine::Vec2 p) {
  const engine::Vec2 size = ScreenSize();
  if (p.x <= 0.f || p.y <= 0.f || p.x >= size.x || p.y >= size.y) return false;
  const engine::Camera* cam = AimCamera::Camera();
  const bool scoped = cam && cam->fieldOfView() < AimCamera::AimDefaultField - 1.f;
  return !scoped || glm::length(p - size * 0.5f) < 0.42f * size.y;
}

// Where a cell under the head-panel root stands on screen; false when it is behind the camera
// (scaled to 0) or out of view.
bool CellOnScreen(engine::Node& cell, engine::Vec2& at) {
  auto* rect = cell.getComponent<engine::RectTransform>();
  if (!rect || cell.localScale().x <= 0.f) return false;
  at = rect->localToScreenPoint(rect->localRect().center());
  return InView(at);
}

// A damage number still bright on screen right beside a head panel (its victim's, alive).
bool DamageBesidePanel() {
  engine::Node* root = UiManager::UIHeadRoot();
  if (!root || !root->activeInHierarchy()) return false;
  for (auto& d : root->children()) {
    auto* damage = d->getComponent<UiDamage>();
    engine::Vec2 at;
    if (!damage || !damage->IsActive || !d->activeSelf() || !damage->tDamage || damage->tDamage->alpha() < 0.5f || !CellOnScreen(*d, at))
      continue;
    for (auto& p : root->children()) {
      auto* panel = p->getComponent<UiCharacterHeadPanel>();
      engine::Vec2 pat;
      if (panel && panel->IsActive && panel->IsShow() && p->activeSelf() && CellOnScreen(*p, pat) && glm::length(pat - at) < 160.f)
        return true;
    }
  }
  return false;
}

// Whether nothing of the stage stands between the camera and a point.
bool Unblocked(const engine::Vec3& to) {
  const engine::Node* cam = GameMainCamera::Tf();
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  if (!cam || !world) return false;
  const engine::Vec3 from = cam->position(), d = to - from;
  const float dist = glm::length(d);
  if (dist < 1e-3f) return true;
  engine::RaycastHit hit;
  engine::QueryFilter filter;
  filter.layerMask = GameLayer::Bit(EGameLayer::SceneNear) | GameLayer::Bit(EGameLayer::SceneFar);
  return !world->raycast(from, d / dist, dist - 0.5f, hit, filter);
}

// Barrel fireballs burning now (each lasts a few seconds, its smoke the longest).
size_t Fireballs() {
  const PrefabPool* pool = PoolManagerBase::GetPool("Prefabs/Fx/pkFx_BarrelExplosion");
  return pool ? pool->Uses().size() : 0;
}

}  // namespace

AutoplayShots::AutoplayShots() {
  if (!Enabled()) return;
  EventSystemEx::Register<EGameEvent::CharacterDeath>(EventSystemEx::PayloadHandler::Bind(this, &kDeathOp, [this](const CharacterNpc& c) {
    if (!c.IsHeadDeath || c.CharacterCamp == ECharacterCamp::Amicable) return;
    _victim = const_cast<CharacterNpc*>(&c);
    _victimLife = c.CurGamePrefab;
    _sinceHeadKill = 0.f;
  }));
}

AutoplayShots::~AutoplayShots() {
  if (Enabled()) EventSystemEx::UnRegister<EGameEvent::CharacterDeath>(EventSystemEx::PayloadHandler::Bind(this, &kDeathOp, nullptr));
}

const char* AutoplayShots::Name(Shot shot) {
  static const char* const kNames[kShots] = {"hit-panel-damage", "headshot-closeup", "barrel-chain", "win-three-stars", "win", "loss"};
  return kNames[static_cast<int32_t>(shot)];
}

bool AutoplayShots::Moment(Shot shot, bool ready) {
  if (!Enabled() || Taken(shot)) return false;
  if (!ready) return true;
  if (auto* eng = engine::Engine::instance()) eng->requestScreenshot(_dir + "/" + Name(shot) + ".png");
  _taken |= 1u << static_cast<int32_t>(shot);
  return true;
}

void AutoplayShots::Battle(float dt) {
  if (!Enabled()) return;
  // A damage number has popped (0.1 s) beside a head panel.
  _damageFor = DamageBesidePanel() ? _damageFor + dt : 0.f;
  if (_damageFor > 0.1f) Moment(Shot::HitPanelDamage, true);
  // The head-shot close-up: after a head-shot kill the game slows and the view narrows onto
  // the victim; the picture is taken early in it, while the victim is still in sight.
  _sinceHeadKill += dt;
  const bool victim = _victim && _victim->CurGamePrefab == _victimLife && _victim->IsActive;
  const engine::Camera* cam = AimCamera::Camera();
  // Once the view has narrowed by a third: a close-up already, the victim only starting to fall.
  bool closeUp =
      victim && _sinceHeadKill < 1.f && engine::Time::timeScale() < 0.9f && cam && cam->fieldOfView() < 0.7f * AimCamera::FieldValue();
  if (closeUp) {
    const engine::Vec3 body = _victim->GetLookTf(EHitBodyPartType::Body)->position();
    const engine::Vec3 s = GameMainCamera::WorldToScreen(body);
    closeUp = s.z > 0.f && InView(engine::Vec2(s)) && Unblocked(body);
  }
  if (closeUp) Moment(Shot::HeadshotCloseup, true);
  // A barrel chain: one blast has set off another, and both fireballs burn.
  _chainFor = Fireballs() >= 2 ? _chainFor + dt : 0.f;
  if (_chainFor > 0.15f) Moment(Shot::BarrelChain, true);
}

bool AutoplayShots::WinPage(const UiGameWin& page, int32_t stars, float shownFor) {
  // Once the page has popped in and its rewards have counted up.
  bool counted = true;
  for (const UiGameWinItem* item : page.uiGameWinItems) counted = counted && (!item || item->CountedUp());
  return Moment(stars >= 3 ? Shot::WinThreeStars : Shot::Win, shownFor > 1.f && counted);
}

bool AutoplayShots::LossPage(float shownFor) { return Moment(Shot::Loss, shownFor > 2.f); }
