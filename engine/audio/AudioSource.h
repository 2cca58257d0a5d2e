// AudioSource: a sound emitter on a node (the game's pooled sounds and music carry one). It
// plays one clip, once or looping, and follows its node: each late update it recomputes its
// gain and direction from the listener.
//
// Mixing: gain = volume * channel switch * ((1 - blend) + blend * rolloff(distance)), with a
// linear roll-off from 1 at minDistance to 0 at maxDistance; the direction leans from straight
// ahead (blend 0, a flat sound) to the true direction (blend 1, a positioned sound).
// A source stops when its node becomes inactive (a returned sound is parked silent).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/app/Math.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class Node;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;
  const char* typeName() const override { return "AudioSource"; }

  void setClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
  const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
  void setLoop(bool loop);
  bool loop() const { return _loop; }
  void setVolume(float volume) { _volume = volume; }
  float volume() const { return _volume; }
  void setSpatialBlend(float blend) { _spatialBlend = blend; }
  float spatialBlend() const { return _spatialBlend; }
  void setDistances(float minDistance, float maxDistance) {
    _minDistance = minDistance;
    _maxDistance = maxDistance;
  }
  float minDistance() const { return _minDistance; }
  float maxDistance() const { return _maxDistance; }
  void setPlayOnAwake(bool on) { _playOnAwake = on; }
  bool playOnAwake() const { return _playOnAwake; }
  void setChannel(AudioChannel channel) { _channel = channel; }
  AudioChannel channel() const { return _channel; }

  // Starts the clip from its beginning (nothing without a clip or on an inactive node).
  void play();
  void stop();
  bool isPlaying() const;
  // Seconds into the clip (0 when stopped).
  float time() const;

  // The gain and direction sent to the backend by the last update.
  float currentGain() const { return _gain; }
  const Vec3& currentDirection() const { return _direction; }

  // Linear roll-off: 1 up to minDistance, 0 from maxDistance on.
  static float linearRolloff(float distance, float minDistance, float maxDistance);
  // The mix of a source at `position` heard by `listener` (nullptr: at the origin, looking +Z).
  static void mix(const Node* listener, const Vec3& position, float volume, float blend, float minDistance, float maxDistance, float& gain,
                  Vec3& direction);
  // Takes the backend's voice now rather than at the first play (a pooled sound made under a
  // loading cover then plays without making one in the middle of a battle).
  void prepareVoice() { voice(); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;
  bool wantsUpdate() const override { return false; }
  bool wantsLateUpdate() const override { return true; }

 private:
  int voice();
  void refresh();

  std::shared_ptr<const AudioClip> _clip;
  bool _loop = false;
  float _volume = 1.f;
  float _spatialBlend = 0.f;
  float _minDistance = 1.f;
  float _maxDistance = 100.f;
  bool _playOnAwake = false;
  AudioChannel _channel = AudioChannel::Sound;
  int _voice = -1;
  uint64_t _generation = 0;
  float _gain = 0.f;
  Vec3 _direction{0.f};
};

}  // namespace engine
