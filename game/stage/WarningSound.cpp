#include "game/stage/WarningSound.h"

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PrefabObject.h"
#include "game/stage/StageEvents.h"

void WarningSound::onEnable() {
  warningState = false;
  _checking = true;
  _untilCheck = 0.f;
  // The siren's sound plays under this node (with, for a moment, a superseded one on its way
  // back): room for both now, as the stage is placed, not when the siren first sounds.
  node().reserveChildren(node().children().size() + 2);
  EventSystemEx::Register<EGameEvent::ZombieEnterSafeHouse>(EventSystemEx::PayloadHandler::Of<&WarningSound::EsZombieEnterSafeHouse>(this));
}

void WarningSound::onDisable() {
  _checking = false;
  EventSystemEx::UnRegister<EGameEvent::ZombieEnterSafeHouse>(
      EventSystemEx::PayloadHandler::Of<&WarningSound::EsZombieEnterSafeHouse>(this));
  StopSound();
  warningState = false;
}

void WarningSound::onUpdate() {
  if (!_checking) return;
  _untilCheck -= engine::Time::deltaTime();
  if (_untilCheck > 0.f) return;
  _untilCheck += 1.f;
  if (_untilCheck <= 0.f) _untilCheck = 1.f;
  CheckEmpty();
}

void WarningSound::CheckEmpty() {
  const bool warning = CharacterMsg::CheckRadiusEmpty(node().position(), radius);
  if (warning == warningState) return;
  warningState = warning;
  if (warning) {
    const uint64_t request = ++_soundRequest;
    PoolAudioMsg::PlaySound3d(strSound, &node(), nullptr, true, [this, request](PrefabObject* s) {
      // A sound that arrives after the warning ended (or after another request) goes straight back.
      if (request != _soundRequest || !warningState) {
        s->PrefabDestroy();
        return;
      }
      _prefabObject = s;
      _soundNode = &s->node();
    });
  } else {
    StopSound();
  }
}

void WarningSound::StopSound() {
  ++_soundRequest;
  if (!_prefabObject) return;
  PrefabObject* s = _prefabObject;
  const engine::Node* soundNode = _soundNode;
  _prefabObject = nullptr;
  _soundNode = nullptr;
  // The siren plays under its own node: when a scene goes away its children may be destroyed
  // before the siren hears of it, and then the sound is already gone with them. Only a sound
  // still hanging under the siren is handed back (the stale pointer is compared, never used).
  for (const auto& child : node().children())
    if (child.get() == soundNode) {
      s->PrefabDestroy();
      return;
    }
}

void WarningSound::EsZombieEnterSafeHouse(const CharacterNpc&) {
  _checking = false;
  StopSound();
}
