// The OpenAL backend. Distance attenuation and the spatial blend are computed by AudioSource,
// so OpenAL's own distance model is off and every source is placed relative to the listener
// at a unit direction. A long clip not yet rendered (a music loop) renders on a worker thread;
// its voice counts as playing and starts as soon as the samples are ready, so the frame that
// asked for it does not wait.
#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

class OpenAlAudioBackend final : public AudioBackend {
 public:
  OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {}
  ~OpenAlAudioBackend() override {
    for (ALuint s : _sources)
      if (s) alDeleteSources(1, &s);
    for (auto& [clip, b] : _buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }
  const char* name() const override { return "openal"; }
  bool hasDevice() const override { return true; }
  int createVoice() override {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return -1;
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
    alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
    for (size_t i = 0; i < _sources.size(); ++i)
      if (!_sources[i]) {
        _sources[i] = s;
        return static_cast<int>(i);
      }
    _sources.push_back(s);
    return static_cast<int>(_sources.size() - 1);
  }
  void destroyVoice(int voice) override {
    if (!valid(voice)) return;
    _pending.erase(voice);
    alSourceStop(_sources[voice]);
    alDeleteSources(1, &_sources[voice]);
    _sources[voice] = 0;
    _clips.erase(voice);
  }
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop) override {
    if (!valid(voice) || !clip) return;
    const ALuint s = _sources[voice];
    alSourceStop(s);
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    _clips[voice] = clip;  // the buffer must outlive the voice's use of it
    _pending.erase(voice);
    if (!_buffers.count(clip.get()) && !clip->rendered() && clip->duration() > kRenderAheadSeconds) {
      _pending[voice] = std::async(std::launch::async, [clip] { clip->samples(); });
      return;
    }
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(clip)));
    alSourcePlay(s);
  }
  void stop(int voice) override {
    if (!valid(voice)) return;
    _pending.erase(voice);
    alSourceStop(_sources[voice]);
  }
  void setLoop(int voice, bool loop) override {
    if (valid(voice)) alSourcei(_sources[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  bool isPlaying(int voice) const override {
    if (!valid(voice)) return false;
    if (auto it = _pending.find(voice); it != _pending.end()) {
      if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
      const_cast<OpenAlAudioBackend*>(this)->startPending(voice);
      return true;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void setParams(int voice, float gain, const Vec3& d) override {
    if (!valid(voice)) return;
    alSourcef(_sources[voice], AL_GAIN, gain);
    // Our frame has +Z forward; OpenAL's listener looks down -Z.
    alSource3f(_sources[voice], AL_POSITION, d.x, d.y, -d.z);
  }
  float playbackTime(int voice) const override {
    if (!isPlaying(voice)) return 0.f;
    ALfloat t = 0.f;
    alGetSourcef(_sources[voice], AL_SEC_OFFSET, &t);
    return t;
  }

 private:
  static constexpr float kRenderAheadSeconds = 3.f;
  void startPending(int voice) {
    _pending.erase(voice);
    const ALuint s = _sources[voice];
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(_clips[voice])));
    alSourcePlay(s);
  }
  bool valid(int voice) const { return voice >= 0 && voice < static_cast<int>(_sources.size()) && _sources[voice]; }
  ALuint buffer(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) return it->second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    const auto& samples = clip->samples();
    alBufferData(b, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->sampleRate());
    _buffers.emplace(clip.get(), b);
    _keep.push_back(clip);
    return b;
  }
  ALCdevice* _device;
  ALCcontext* _context;
  std::vector<ALuint> _sources;
  std::map<const AudioClip*, ALuint> _buffers;
  std::vector<std::shared_ptr<const AudioClip>> _keep;
  std::map<int, std::shared_ptr<const AudioClip>> _clips;
  std::map<int, std::future<void>> _pending;  // voices waiting for their clip's samples
};

// While it lives, the process's standard error goes nowhere: the system sound libraries
// print their own lines while the audio library probes them (a machine without a sound card
// gets a screenful), and the game says what matters in one line of its own.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    _saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (_saved >= 0) {
      dup2(_saved, STDERR_FILENO);
      close(_saved);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved = -1;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOpenAlAudioBackend(const std::string& deviceName) {
  ALCdevice* device = nullptr;
  {
    QuietStderr quiet;
    device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  }
  if (!device) {
    Log::warn("Audio", "no sound device", deviceName.empty() ? "" : " \"" + deviceName + "\"", "; the game runs silent");
    return nullptr;
  }
  ALCcontext* context = nullptr;
  bool current = false;
  {
    QuietStderr quiet;
    context = alcCreateContext(device, nullptr);
    current = context && alcMakeContextCurrent(context);
  }
  if (!current) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::warn("Audio", "the sound device cannot be used; the game runs silent");
    return nullptr;
  }
  alDistanceModel(AL_NONE);
  const ALCchar* spec = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::info("Audio", "sound device: ", spec ? spec : "default");
  return std::make_unique<OpenAlAudioBackend>(device, context);
}

}  // namespace engine
