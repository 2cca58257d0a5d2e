/*
 * Turns sound and music calls, made directly or through bus events, into pool spawns whose loop
 * flag, volume and spatial blend travel in shared records. Sounds are not tracked after the spawn,
 * while music keeps one current object or one pending request, told apart by a counter. PlayMusic
 * clears the old music and takes a request number, and MusicReady accepts the loaded object only
 * if that number is still current. The settings event gates both paths.
 */
#include "game/pool/PoolAudioMsg.h"

#include <tuple>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/PoolEvents.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabCreateAudioData.h"
#include "game/pool/PrefabMusic.h"
#include "game/settings/SettingsEvents.h"

// Exact float comparison works because the volumes and blends are assigned constants, not
// computed. Two loop flags, two blends and sound volume 0 or 1 give eight records, and music at
// 0.5 adds two, so the linear scan stays short.
PrefabCreateDataPtr PoolAudioMsg::AudioData(bool isLoop, float value, float spatialBlend) {
  // Requests share immutable records, so steady play allocates nothing.
  static std::vector<std::shared_ptr<const PrefabCreateAudioData>> cache;
  for (auto& d : cache)
    if (d->IsLoop == isLoop && d->Value == value && d->SpatialBlend == spatialBlend) return d;
  cache.push_back(std::make_shared<const PrefabCreateAudioData>(isLoop, value, spatialBlend));
  return cache.back();
}

// At sound volume 1 this makes four sound records and one for looping music. A record for another
// volume is made on its first use.
void PoolAudioMsg::PrepareAudioData() {
  for (const bool loop : {false, true})
    for (const float blend : {0.f, 1.f}) AudioData(loop, _curSoundValue, blend);
  AudioData(true, CurMusicValue, 0.f);
}

engine::Node* PoolAudioMsg::Sound3dParent() {
  // A node set explicitly wins. Otherwise the lookup runs on each call, so a "GameFsm" node
  // created later is still picked up.
  if (_sound3dParent) return _sound3dParent;
  if (engine::World* w = engine::World::current())
    if (engine::Node* fsm = w->persistentRoot().find("GameFsm")) return fsm;
  return _tfRoot;
}

void PoolAudioMsg::PlaySound2d(std::string_view key, engine::Node* parent, GamePrefabObject* logicParent, bool isLoop, PrefabCall call) {
  // With sound off the request is dropped here and call never runs, so callers must not depend on
  // it.
  if (_curSoundValue <= 0.f) return;
  PoolManagerBase::Spawn(key, EPrefabType::Sound, parent ? parent : _tfRoot, logicParent, AudioData(isLoop, _curSoundValue, 0.f),
                         std::move(call));
}

void PoolAudioMsg::PlaySound3d(std::string_view key, engine::Node* parent, GamePrefabObject* logicParent, bool isLoop, PrefabCall call) {
  if (_curSoundValue <= 0.f || key.empty()) return;
  PoolManagerBase::Spawn(key, EPrefabType::Sound, parent ? parent : Sound3dParent(), logicParent, AudioData(isLoop, _curSoundValue, 1.f),
                         std::move(call));
}

PrefabMusic* PoolAudioMsg::CurMusic() { return _curMusic && _curMusic->IsActive ? dynamic_cast<PrefabMusic*>(_curMusic) : nullptr; }

void PoolAudioMsg::PlayMusic(std::string_view key, std::function<void()> callback, engine::Node* parent, GamePrefabObject* logicParent,
                             bool isLoop) {
  const std::string wanted(key);  // key may view _musicName itself
  key = wanted;
  _musicName = wanted;
  // The name is stored before this test, so music requested while switched off can start at the
  // next switch-on. The callback of such a request is dropped.
  if (key.empty() || !_isMusicState) return;
  // Without this a parked object with the same key would count as playing and the music would stay
  // silent.
  if (_curMusic && !_curMusic->IsActive) _curMusic = nullptr;  // returned by someone else
  if (_curMusic && _curMusic->Info().PrefabName == key) {
    if (callback) callback();
    return;
  }
  if (!_pendingMusicKey.empty() && _pendingMusicKey == key) {
    // The same music is still loading: it plays once, and this caller hears about it too.
    if (callback) _pendingMusicCalls.push_back(std::move(callback));
    return;
  }
  // Must come before the lines below: it raises the request number captured for MusicReady and
  // empties the callback list, which would otherwise lose this caller's callback.
  RemoveMusic();
  const uint64_t request = _musicRequest;
  _pendingMusicKey = std::string(key);
  if (callback) _pendingMusicCalls.push_back(std::move(callback));
  PoolManagerBase::Spawn(key, EPrefabType::Bgm, parent ? parent : _tfRoot, logicParent, AudioData(isLoop, CurMusicValue, 0.f),
                         [request](PrefabObject* obj) { MusicReady(request, obj); });
}

// If A is request 1 and B raises the counter to 2, A arriving late carries 1 and is returned,
// while the pending key and callbacks remain B's.
void PoolAudioMsg::MusicReady(uint64_t request, PrefabObject* obj) {
  if (request != _musicRequest || !_isMusicState) {
    // Superseded while it loaded (another music, or music switched off): never heard.
    obj->PrefabDestroy();
    return;
  }
  _pendingMusicKey.clear();
  _curMusic = obj;
  // The list is moved out first because a callback may call PlayMusic or RemoveMusic, which change
  // the member list.
  auto calls = std::move(_pendingMusicCalls);
  _pendingMusicCalls.clear();
  for (auto& c : calls) c();
}

void PoolAudioMsg::RemoveMusic() {
  // Raising the number makes a request still loading stale; its callbacks are discarded without
  // running.
  ++_musicRequest;
  _pendingMusicKey.clear();
  _pendingMusicCalls.clear();
  if (PrefabObject* m = _curMusic) {
    // Cleared before the object is returned, so code reached from PrefabDestroy no longer sees it
    // as current.
    _curMusic = nullptr;
    m->PrefabDestroy();
  }
}

void PoolAudioMsg::EsPlayMusic(const EventString& name) { PlayMusic("pkBgm_" + name.Value, nullptr, nullptr, nullptr, true); }

void PoolAudioMsg::EsPlaySound(const EventString& name) { PlaySound2d(name.Value); }

void PoolAudioMsg::EsSettingSwitch(const EventSettingSwitch& s) {
  const EventSettingSwitch* e = &s;
  if (e->SettingType == ESettingType::Sound) {
    _curSoundValue = e->State ? 1.f : 0.f;
  } else if (e->SettingType == ESettingType::Music) {
    if (e->State == _isMusicState) return;
    _isMusicState = e->State;
    // The replay loops under the default parent, whatever the earlier call asked for. An empty
    // name ends early in PlayMusic.
    if (_isMusicState)
      PlayMusic(_musicName, nullptr, nullptr, nullptr, true);
    else
      RemoveMusic();
  }
}

PoolAudioMsg* PoolAudioMsg::Create(engine::Node& parent) { return MakeFrontEndNode(parent, "PoolAudioMsg")->addComponent<PoolAudioMsg>(); }

void PoolAudioMsg::onCreate() {
  // The base sets the default parent node first, so handlers registered below already have it.
  PoolFrontEndOf::onCreate();
  _instance = this;
  EventSystemEx::Register<EGameEvent::PlayMusic>(EventSystemEx::PayloadHandler::Of<&PoolAudioMsg::EsPlayMusic>(this));
  EventSystemEx::Register<EGameEvent::PlaySound>(EventSystemEx::PayloadHandler::Of<&PoolAudioMsg::EsPlaySound>(this));
  EventSystemEx::Register<EGameEvent::SettingSwitch>(EventSystemEx::PayloadHandler::Of<&PoolAudioMsg::EsSettingSwitch>(this));
}

void PoolAudioMsg::onDestroy() {
  PoolFrontEndOf::onDestroy();
  EventSystemEx::UnRegister<EGameEvent::PlayMusic>(EventSystemEx::PayloadHandler::Of<&PoolAudioMsg::EsPlayMusic>(this));
  EventSystemEx::UnRegister<EGameEvent::PlaySound>(EventSystemEx::PayloadHandler::Of<&PoolAudioMsg::EsPlaySound>(this));
  EventSystemEx::UnRegister<EGameEvent::SettingSwitch>(EventSystemEx::PayloadHandler::Of<&PoolAudioMsg::EsSettingSwitch>(this));
  if (_instance == this) _instance = nullptr;
  _curMusic = nullptr;
}

void PoolAudioMsg::ResetForTests() {
  _sound3dParent = nullptr;
  _curSoundValue = 1.f;
  _isMusicState = false;
  _musicName.clear();
  _curMusic = nullptr;
  // Raised rather than zeroed, so an object requested before the reset cannot match a later
  // request.
  ++_musicRequest;
  _pendingMusicKey.clear();
  _pendingMusicCalls.clear();
}
