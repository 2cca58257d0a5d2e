/*
 * Runs the specimen as a small state machine: events and timers pick a state, SetAniState draws a
 * variant for it, SetFsm applies it, and PrefabUpdate poses the figure from the resulting clip.
 * Enter leads to Idle, and Fondle and Threaten fall back to Idle when their time is up. The shown
 * skin and the button flag are static, so they are shared by all instances and are reset on each
 * enable.
 */
#include "game/refuge/ZombieDna.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/JointClip.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/refuge/RefugeEvents.h"

namespace {
// The clips each set draws its variants from (a variant takes the clip at its index, modulo).
const char* const kEnter[] = {"zombie_hit"};
const char* const kIdle[] = {"zombie_idle", "zombie_growl"};
const char* const kFondle[] = {"zombie_hit", "zombie_idle", "zombie_wingrowl"};
const char* const kThreaten[] = {"zombie_growl", "zombie_attack", "zombie_wingrowl"};
constexpr float kEnterSeconds = 0.6f;

// The modulo lets a set have more variants than clips: fondle variant 5 with three names gives
// index 2, "zombie_wingrowl".
template <size_t N> const JointClip* Pick(const char* const (&names)[N], int variant) {
  const auto clip = JointClip::Load(names[static_cast<size_t>(variant) % N]);
  return clip.get();  // the cache keeps every clip for the run
}
}  // namespace

void ZombieDna::ResetForTests() {
  _curSkin = -1;
  _changeAni = true;
}

void ZombieDna::PrefabAwake() { _figure = node().getComponent<CharacterFigure>(); }

void ZombieDna::PrefabEnable() {
  _curSkin = -1;
  // Set before entering Enter, so SetFsm finds no change and enabling sends no
  // RefugeCreaturesAniState.
  _changeAni = true;
  SetAniState(EZombieNnaFsmState::Enter);
}

void ZombieDna::PrefabEvent() {
  AddEventEx<EGameEvent::ChangeDnaZombieSkin, &ZombieDna::EsChangeDnaSkin>(this);
  AddEvent<EGameEvent::RefugeDnaFondle, &ZombieDna::SetFondleAni>(this);
  AddEvent<EGameEvent::RefugeDnaThreaten, &ZombieDna::SetThreatenAni>(this);
}

const JointClip* ZombieDna::ClipOf(EZombieNnaFsmState state, int variant) const {
  switch (state) {
    case EZombieNnaFsmState::Enter: return Pick(kEnter, variant);
    case EZombieNnaFsmState::Idle: return Pick(kIdle, variant);
    case EZombieNnaFsmState::Fondle: return Pick(kFondle, variant);
    case EZombieNnaFsmState::Threaten: return Pick(kThreaten, variant);
  }
  return nullptr;
}

void ZombieDna::SetAniState(EZombieNnaFsmState state) {
  _treeValue = 0;
  if (state != EZombieNnaFsmState::Enter) {
    // Enter has no variants, so the table index is the state less one: Threaten (3) reads
    // TreeVariants[2], which is 6. A value outside the enum throws before it can index the table.
    const int tree = static_cast<int>(state) - 1;
    if (tree < 0 || tree > 2) throw std::out_of_range("ZombieDna.SetAniState: state");
    _treeValue = engine::Random::rangeInt(0, TreeVariants[static_cast<size_t>(tree)]);
  }
  SetFsm(state);
}

// The state, its clock and its clip are replaced before the event is sent, so a listener that
// reads them back sees the new state.
void ZombieDna::SetFsm(EZombieNnaFsmState state) {
  _curAniState = state;
  _stateTime = 0.f;
  _clip = ClipOf(state, _treeValue);
  const bool change = state == EZombieNnaFsmState::Enter || state == EZombieNnaFsmState::Idle;
  // Sends on a change of the flag, not of the state: Enter to Idle is silent, Idle to Fondle sends
  // false, Fondle to Threaten is silent, and the return to Idle sends true.
  if (change != _changeAni) {
    _changeAni = change;
    EventSystemEx::Send<EGameEvent::RefugeCreaturesAniState>(EventBool(change));
  }
  if (state != EZombieNnaFsmState::Enter) PoolAudioMsg::PlaySound2d("pksZombie");
  // Drawn again on every entry, so a second fondle during the first restarts the countdown.
  if (state == EZombieNnaFsmState::Fondle) _timeDown = engine::Random::range(3.f, 5.f);
}

void ZombieDna::EsChangeDnaSkin(const EventInt& e) {
  // The shake-out restarts even when there is no figure or the id is out of range.
  SetAniState(EZombieNnaFsmState::Enter);
  if (!_figure) return;
  if (_curSkin >= 0 && _curSkin < _figure->SkinCount()) _figure->SkinNode(_curSkin)->setActive(false);
  // Cleared before the range check, so an id without a skin leaves nothing shown and PrefabUpdate
  // stops posing.
  _curSkin = -1;
  if (e.Value >= 0 && e.Value < _figure->SkinCount()) {
    _figure->ShowSkin(e.Value);
    engine::Node* skin = _figure->SkinNode(e.Value);
    skin->setActive(true);
    // The figure builds its skins on the battle's character layer; the hub's camera draws
    // the creatures room's layer.
    skin->setLayerRecursive(static_cast<int>(EGameLayer::RefugeZombie));
    _curSkin = e.Value;
  }
}

void ZombieDna::PrefabUpdate() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  // A missing clip counts as one second long, so a growl or a threat still ends.
  const float length = _clip ? _clip->duration : 1.f;
  switch (_curAniState) {
    case EZombieNnaFsmState::Enter:
      if (_stateTime >= kEnterSeconds) SetAniState(EZombieNnaFsmState::Idle);
      break;
    case EZombieNnaFsmState::Idle:
      // A growl is a one-off: back to swaying once it ends.
      if (_treeValue % 2 == 1 && _stateTime >= length) SetAniState(EZombieNnaFsmState::Idle);
      break;
    case EZombieNnaFsmState::Fondle:
      _timeDown -= dt;
      if (_timeDown < 0.f) SetAniState(EZombieNnaFsmState::Idle);
      break;
    case EZombieNnaFsmState::Threaten:
      if (_stateTime >= length) SetAniState(EZombieNnaFsmState::Idle);
      break;
  }
  if (_figure && _clip && _figure->CurSkin() >= 0 && _curSkin >= 0) {
    // SetAniState above may have swapped the clip and zeroed the clock, so the duration is read
    // afresh here. The time wraps to loop the clip: 2.5 seconds into a 1-second clip poses it at
    // 0.5. A zero duration would make fmod return NaN, hence the fallback.
    const float t = _clip->duration > 0.f ? std::fmod(_stateTime, _clip->duration) : 0.f;
    _figure->Pose(*_clip, t);
  }
}
