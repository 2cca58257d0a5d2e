#include "game/app/AutoplayShots.h"

#include "engine/app/Engine.h"
#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/AimCamera.h"
#include "game/characters/CharacterMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/ui/UiCharacterHeadPanel.h"
#include "game/ui/UiDamage.h"
#include "game/ui/UiManager.h"

namespace {

// Whether a cell under the head-panel root stands inside the window (a cell behind the camera
// is scaled to 0).
bool OnScreen(engine::Node& cell) {
  auto* rect = cell.getComponent<engine::RectTransform>();
  auto* eng = engine::Engine::instance();
  if (!rect || !eng || cell.localScale().x <= 0.f) return false;
  const engine::Vec2 p = rect->localToScreenPoint(rect->localRect().center());
  return p.x > 0.f && p.y > 0.f && p.x < static_cast<float>(eng->screenWidth()) && p.y < static_cast<float>(eng->screenHeight());
}

// A damage number still bright on screen while some character's head panel is in view too.
bool DamageBesidePanel() {
  engine::Node* root = UiManager::UIHeadRoot();
  if (!root || !root->activeInHierarchy()) return false;
  bool damage = false, panel = false;
  for (auto& child : root->children()) {
    if (!child->activeSelf() || !OnScreen(*child)) continue;
    if (auto* d = child->getComponent<UiDamage>(); d && d->IsActive && d->tDamage && d->tDamage->alpha() > 0.5f) damage = true;
    if (auto* p = child->getComponent<UiCharacterHeadPanel>(); p && p->IsActive && p->IsShow()) panel = true;
  }
  return damage && panel;
}

// Barrel fireballs burning now (each lasts a few seconds, its smoke the longest).
size_t Fireballs() {
  const PrefabPool* pool = PoolManagerBase::GetPool("Prefabs/Fx/pkFx_BarrelExplosion");
  return pool ? pool->Uses().size() : 0;
}

}  // namespace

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
  // the head; the picture is taken early in it, while the victim is still in view.
  if (CharacterMsg::RivalHeadshot != _headKills) {  // a head-shot kill (or a new battle)
    _headKills = CharacterMsg::RivalHeadshot;
    _sinceHeadKill = 0.f;
  } else {
    _sinceHeadKill += dt;
  }
  const engine::Camera* cam = AimCamera::Camera();
  const bool closeUp = _headKills > 0 && _sinceHeadKill < 1.f && engine::Time::timeScale() < 0.5f && cam &&
                       cam->fieldOfView() < 0.8f * AimCamera::FieldValue();
  _slowFor = closeUp ? _slowFor + dt : 0.f;
  if (_slowFor > 0.1f) Moment(Shot::HeadshotCloseup, true);
  // A barrel chain: one blast has set off another, and both fireballs burn.
  _chainFor = Fireballs() >= 2 ? _chainFor + dt : 0.f;
  if (_chainFor > 0.15f) Moment(Shot::BarrelChain, true);
}

bool AutoplayShots::WinPage(int32_t stars, float shownFor) { return Moment(stars >= 3 ? Shot::WinThreeStars : Shot::Win, shownFor > 2.5f); }

bool AutoplayShots::LossPage(float shownFor) { return Moment(Shot::Loss, shownFor > 2.f); }
