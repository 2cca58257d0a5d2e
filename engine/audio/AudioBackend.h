// AudioBackend: what plays sounds. Two exist: the OpenAL backend (a real device) and the
// silent backend (headless runs, machines without a sound device). Both keep "voices" (one per
// AudioSource) and answer "is it playing" the same way, so the game cannot tell them apart:
// the silent backend times each sound by its clip's duration on the unscaled clock.
//
// Gains and directions arrive already computed (AudioSource does distance roll-off and the
// spatial blend itself): gain is the final linear gain, direction the source's direction in the
// listener's frame (+X right, +Y up, +Z forward), length 1, or zero for a centred sound.
#pragma once
#include <memory>
#include <string>

#include "engine/app/Math.h"

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // True when a sound device is open (false for the silent backend).
  virtual bool hasDevice() const = 0;
  virtual int createVoice() = 0;
  virtual void destroyVoice(int voice) = 0;
  virtual void play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void setLoop(int voice, bool loop) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void setParams(int voice, float gain, const Vec3& direction) = 0;
  // Seconds since the voice started (wraps for loops); 0 when stopped.
  virtual float playbackTime(int voice) const = 0;
};

// The silent backend.
std::unique_ptr<AudioBackend> makeSilentAudioBackend();
// The OpenAL backend on the named device (empty: the default device); nullptr (after one log
// line) when no device opens.
std::unique_ptr<AudioBackend> makeOpenAlAudioBackend(const std::string& deviceName);

}  // namespace engine
