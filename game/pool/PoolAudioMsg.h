// PoolAudioMsg: plays sounds and the background music as pooled objects. A component of the
// persistent scene (PoolAudioMsg::Create(root), or a node with the component "PoolAudioMsg"
// and an inactive child "UnUse"); its state is static, as every caller uses it directly.
//
// Sound starts on and music off until the settings broadcast (SettingSwitch) sets them. With
// sound off no sound is requested (playing ones finish); with music off the music object is
// returned, and switching music on again plays the last requested music from its start. At
// most one music object exists: the same key keeps playing, a new key replaces it.
//
// Bus handlers registered when created: PlayMusic (29, "pkBgm_" + the text, looping),
// PlaySound (30, a flat sound) and SettingSwitch (0).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/app/StaticReset.h"

#include "game/core/EventData.h"
#include "game/pool/PoolFrontEnd.h"
#include "game/pool/PrefabInfo.h"
#include "game/settings/SettingsEvents.h"

class PrefabMusic;

class PoolAudioMsg : public PoolFrontEndOf<PoolAudioMsg> {
 public:
  const char* typeName() const override { return "PoolAudioMsg"; }

  static constexpr float CurMusicValue = 0.5f;

  static constexpr std::array<EPrefabType, 2> kParkedKinds{EPrefabType::Sound, EPrefabType::Bgm};

  // A flat sound under parent (default: this front-end's node).
  static void PlaySound2d(std::string_view key, engine::Node* parent = nullptr, GamePrefabObject* logicParent = nullptr,
                          bool isLoop = false, PrefabCall call = nullptr);
  // A positioned sound under parent (default: the game state object's node, see Sound3dParent).
  static void PlaySound3d(std::string_view key, engine::Node* parent = nullptr, GamePrefabObject* logicParent = nullptr,
                          bool isLoop = false, PrefabCall call = nullptr);
  static void PlayButton() { PlaySound2d("pk_button"); }
  static void PlayButton(std::string_view key) { PlaySound2d(key); }

  // Makes key the current music (see the header comment); callback runs once it plays.
  static void PlayMusic(std::string_view key, std::function<void()> callback = nullptr, engine::Node* parent = nullptr,
                        GamePrefabObject* logicParent = nullptr, bool isLoop = true);
  // Stops and returns the current music object (and forgets a music request still loading).
  static void RemoveMusic();

  // The default parent of positioned sounds: the game state object's node. Set by the game
  // state machine when it is created; until then the persistent node "GameFsm" if there is
  // one, else this front-end's node.
  static void SetSound3dParent(engine::Node* node) { _sound3dParent = node; }
  static engine::Node* Sound3dParent();
  // Makes the shared request records a battle's sounds and music use (flat and positioned,
  // once and looping, at the present volume), under the loading cover.
  static void PrepareAudioData();

  // State (tests, settings screen).
  static bool SoundOn() { return _curSoundValue > 0.f; }
  static float CurSoundValue() { return _curSoundValue; }
  static bool IsMusicState() { return _isMusicState; }
  static const std::string& MusicName() { return _musicName; }
  static PrefabMusic* CurMusic();

  // Builds the node "PoolAudioMsg" with its "UnUse" child under parent and adds the component.
  static PoolAudioMsg* Create(engine::Node& parent);
  // Tests only: back to the start-up state (sound on, music off, nothing requested).
  static void ResetForTests();
  HG_STATIC_RESET(PoolAudioMsg, ResetForTests);

  // Bus handlers.
  void EsPlayMusic(const EventString& name);
  void EsPlaySound(const EventString& name);
  void EsSettingSwitch(const EventSettingSwitch& e);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  static PrefabCreateDataPtr AudioData(bool isLoop, float value, float spatialBlend);
  static void MusicReady(uint64_t request, PrefabObject* obj);

  static inline engine::Node* _sound3dParent = nullptr;
  static inline float _curSoundValue = 1.f;
  static inline bool _isMusicState = false;
  static inline std::string _musicName;
  static inline PrefabObject* _curMusic = nullptr;
  // The music request still loading: its number (older ready objects are returned unheard),
  // its key and the callbacks waiting for it.
  static inline uint64_t _musicRequest = 0;
  static inline std::string _pendingMusicKey;
  static inline std::vector<std::function<void()>> _pendingMusicCalls;
  static inline PoolAudioMsg* _instance = nullptr;
};
