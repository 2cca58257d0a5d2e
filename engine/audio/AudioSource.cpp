/*
 * Plays a clip through a backend voice that is created on first need and kept for later plays. The
 * voice number is stored with the Audio generation it came from, and once the generations differ
 * it counts as no voice. Gain and direction are worked out from the listener's pose before a play
 * starts and again each late update while it sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Node.h"

namespace engine {

AudioSource::~AudioSource() {
  // A number from an older generation must not be released, since the present backend may have
  // given it to another source.
  if (_voice >= 0 && _generation == Audio::generation())
    if (AudioBackend* b = Audio::backendIfAny()) b->destroyVoice(_voice);
}

int AudioSource::voice() {
  // If the backend fails to create a voice, _voice stays -1 and the next call tries again.
  if (_voice < 0 || _generation != Audio::generation()) {
    _voice = Audio::backend().createVoice();
    _generation = Audio::generation();
  }
  return _voice;
}

float AudioSource::linearRolloff(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) return 1.f;
  // An empty or reversed range becomes a hard cut at minDistance, which also avoids dividing by
  // zero. With a range of 1 to 100, a distance of 50.5 gives 0.5.
  if (distance >= maxDistance || maxDistance <= minDistance) return 0.f;
  return 1.f - (distance - minDistance) / (maxDistance - minDistance);
}

void AudioSource::mix(const Node* listener, const Vec3& position, float volume, float blend, float minDistance, float maxDistance,
                      float& gain, Vec3& direction) {
  blend = std::clamp(blend, 0.f, 1.f);
  Vec3 rel = position;
  // The inverse rotation turns the world offset into the listener's own frame, so the direction
  // follows where the listener faces.
  if (listener) rel = glm::inverse(listener->rotation()) * (position - listener->position());
  const float distance = glm::length(rel);
  // Volume 0.8, blend 0.5 and roll-off 0.5 give 0.8 * (0.5 + 0.25) = 0.6.
  gain = std::max(volume, 0.f) * ((1.f - blend) + blend * linearRolloff(distance, minDistance, maxDistance));
  // A source on top of the listener has no direction, so it counts as straight ahead. At blend 0.5
  // a source directly behind cancels the forward vector to zero length, hence normalizeSafe.
  const Vec3 toward = distance > 1e-5f ? rel / distance : kForward;
  direction = normalizeSafe(glm::mix(kForward, toward, blend));
}

void AudioSource::refresh() {
  const Node* l = Audio::listener() ? &Audio::listener()->node() : nullptr;
  mix(l, node().position(), _volume, _spatialBlend, _minDistance, _maxDistance, _gain, _direction);
  // Muting only zeroes the gain; the voice keeps running and is heard again at its current
  // position when the switch comes back.
  if (!Audio::channelOn(_channel) || Audio::muted()) _gain = 0.f;
  Audio::backend().setParams(voice(), _gain, _direction);
}

void AudioSource::setLoop(bool loop) {
  _loop = loop;
  if (_voice >= 0 && _generation == Audio::generation()) Audio::backend().setLoop(_voice, loop);
}

void AudioSource::play() {
  if (!_clip || !isActiveAndEnabled()) return;
  const int v = voice();
  // Sent before the start so the first samples do not sound with the gain and direction of an
  // earlier play.
  refresh();
  Audio::backend().play(v, _clip, _loop);
}

void AudioSource::stop() {
  if (_voice >= 0 && _generation == Audio::generation()) Audio::backend().stop(_voice);
}

bool AudioSource::isPlaying() const {
  if (_voice < 0 || _generation != Audio::generation()) return false;
  return Audio::backend().isPlaying(_voice);
}

float AudioSource::time() const {
  if (_voice < 0 || _generation != Audio::generation()) return 0.f;
  return Audio::backend().playbackTime(_voice);
}

void AudioSource::onEnable() {
  if (_playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onLateUpdate() {
  // Idle sources skip the work and take no voice. The poll also matters to the OpenAL backend,
  // whose isPlaying() starts a clip once its worker thread has rendered it.
  if (isPlaying()) refresh();
}

}  // namespace engine
