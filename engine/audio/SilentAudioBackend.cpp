// The silent backend: no device, same answers. A voice plays for its clip's duration on the
// unscaled clock (time scale 0 does not pause sounds); a looping voice plays until stopped.
#include <algorithm>
#include <vector>

#include "engine/app/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Voice numbers are indexes into _voices, so slots are marked unused and recycled, never erased;
// the numbers other sources hold stay right. No timer runs: whether a voice plays is worked out
// from its start time when asked.
class SilentAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool hasDevice() const override { return false; }
  int createVoice() override {
    for (size_t i = 0; i < _voices.size(); ++i)
      if (!_voices[i].used) {
        // Resets the slot so the new owner does not inherit a playing state.
        _voices[i] = Voice{};
        _voices[i].used = true;
        return static_cast<int>(i);
      }
    // Grows the storage by hand, from 64 slots to 128 and so on, to keep reallocations rare.
    if (_voices.capacity() == _voices.size()) _voices.reserve(std::max<size_t>(64, 2 * _voices.size()));
    _voices.push_back(Voice{});
    _voices.back().used = true;
    return static_cast<int>(_voices.size() - 1);
  }
  void destroyVoice(int voice) override {
    if (valid(voice)) _voices[voice].used = false;
  }
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop) override {
    if (!valid(voice)) return;
    Voice& v = _voices[voice];
    v.playing = clip != nullptr;
    // Only the duration is copied; the clip is neither kept nor rendered.
    v.duration = clip ? clip->duration() : 0.f;
    v.loop = loop;
    v.start = Time::unscaledTime();
  }
  void stop(int voice) override {
    if (valid(voice)) _voices[voice].playing = false;
  }
  void setLoop(int voice, bool loop) override {
    // Ending the loop of a voice that has run longer than its clip stops it at once: 5 seconds
    // into a 2-second clip, isPlaying() turns false.
    if (valid(voice)) _voices[voice].loop = loop;
  }
  bool isPlaying(int voice) const override {
    if (!valid(voice)) return false;
    const Voice& v = _voices[voice];
    if (!v.playing) return false;
    // The playing flag stays set after a one-shot ends, so the elapsed time decides.
    return v.loop || Time::unscaledTime() - v.start < v.duration;
  }
  void setParams(int, float, const Vec3&) override {}
  float playbackTime(int voice) const override {
    if (!isPlaying(voice)) return 0.f;
    const Voice& v = _voices[voice];
    const double t = Time::unscaledTime() - v.start;
    // A looping clip of zero length still counts as playing, and the division below needs a
    // positive duration.
    if (v.duration <= 0.f) return 0.f;
    // Whole rounds are taken off a loop: 5 seconds into a 2-second clip is 5 - 2 * 2 = 1.
    return static_cast<float>(v.loop ? t - v.duration * static_cast<long long>(t / v.duration) : t);
  }

 private:
  struct Voice {
    bool used = false;
    bool playing = false;
    bool loop = false;
    float duration = 0.f;
    double start = 0.0;
  };
  bool valid(int voice) const { return voice >= 0 && voice < static_cast<int>(_voices.size()) && _voices[voice].used; }
  std::vector<Voice> _voices;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace engine
