/*
 * Keeps the audio state in one lazily built object and swaps the backend behind it. Replacing or
 * closing the backend moves the generation, which tells holders of voices that their ids belong to
 * a backend that is gone. Switches and listener survive such changes.
 */
#include "engine/audio/Audio.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  uint64_t generation = 1;
  bool channelOn[2] = {true, true};
  bool muted = false;
  // Not owned here; whoever sets it must clear it before the listener dies.
  AudioListener* listener = nullptr;
};
AudioState& st() {
  static AudioState s;
  return s;
}
}  // namespace

void Audio::init(bool openDevice, const std::string& deviceName) {
  AudioState& s = st();
  s.backend.reset();
  if (openDevice) s.backend = makeOpenAlAudioBackend(deviceName);
  // Covers both a silent request and a device that failed to open, so a backend exists after
  // init().
  if (!s.backend) s.backend = makeSilentAudioBackend();
  ++s.generation;
}

AudioBackend& Audio::backend() {
  AudioState& s = st();
  if (!s.backend) {
    Engine* e = Engine::instance();
    // With no engine this passes false, giving the silent backend. The same path reopens audio
    // after shutdown().
    init(e && !e->headless());
  }
  return *s.backend;
}

AudioBackend* Audio::backendIfAny() { return st().backend.get(); }

bool Audio::hasDevice() { return st().backend && st().backend->hasDevice(); }

void Audio::shutdown() {
  AudioState& s = st();
  s.backend.reset();
  ++s.generation;
}

uint64_t Audio::generation() { return st().generation; }

void Audio::setChannelOn(AudioChannel channel, bool on) { st().channelOn[static_cast<int>(channel)] = on; }
bool Audio::channelOn(AudioChannel channel) { return st().channelOn[static_cast<int>(channel)]; }
void Audio::setMuted(bool muted) { st().muted = muted; }
bool Audio::muted() { return st().muted; }

AudioListener* Audio::listener() { return st().listener; }
void Audio::setListener(AudioListener* listener) { st().listener = listener; }

}  // namespace engine
