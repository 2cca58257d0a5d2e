// AudioClip: one mono sound buffer (16-bit) with its name and duration. A clip made from a
// synthesiser recipe knows its duration at once and renders its samples on first use, so a
// run that never plays it (a headless run, a silent machine) never pays for it.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Renderer = std::function<std::vector<float>()>;
  // A lazily rendered clip: render() gives mono samples in [-1, 1] at sampleRate.
  AudioClip(std::string name, float duration, int sampleRate, Renderer render);
  // A clip from ready samples.
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

  const std::string& name() const { return _name; }
  float duration() const { return _duration; }
  int sampleRate() const { return _sampleRate; }
  // The samples, rendered on first call and kept (safe to call from a worker thread).
  const std::vector<int16_t>& samples() const;
  bool rendered() const;

 private:
  std::string _name;
  float _duration = 0.f;
  int _sampleRate = 44100;
  mutable Renderer _render;
  mutable std::vector<int16_t> _samples;
  mutable bool _rendered = false;
  mutable std::mutex _lock;
};

}  // namespace engine
