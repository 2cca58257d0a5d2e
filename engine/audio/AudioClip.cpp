/*
 * Holds 16-bit samples, either given ready or rendered once on demand under a lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float duration, int sampleRate, Renderer render)
    : _name(std::move(name)), _duration(duration), _sampleRate(sampleRate), _render(std::move(render)) {}

// The length follows from the sample count: 22050 samples at 44100 Hz last 0.5 s. A rate of zero
// or less gives 0.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : _name(std::move(name)),
      _duration(sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.f),
      _sampleRate(sampleRate),
      _samples(std::move(samples)),
      _rendered(true) {}

bool AudioClip::rendered() const {
  std::lock_guard<std::mutex> lock(_lock);
  return _rendered;
}

const std::vector<int16_t>& AudioClip::samples() const {
  // Held through the render, so a second caller waits for the finished samples.
  std::lock_guard<std::mutex> lock(_lock);
  if (!_rendered) {
    _rendered = true;
    if (_render) {
      const std::vector<float> f = _render();
      _samples.resize(f.size());
      // Clamping first keeps loud peaks from overflowing 16 bits; 1.5 becomes 32767.
      for (size_t i = 0; i < f.size(); ++i) _samples[i] = static_cast<int16_t>(std::lround(std::clamp(f[i], -1.f, 1.f) * 32767.f));
      // Frees whatever the recipe captured, as it never runs again.
      _render = nullptr;
    }
  }
  return _samples;
}

}  // namespace engine
