// Audio: the sound system's switchboard. It owns the backend (OpenAL on a real device, or the
// silent backend), the current listener and the master switches of the two channels.
//
// Headless runs never open a device: the first use picks the silent backend when the engine
// runs headless (or when no engine runs, as in unit tests). A windowed run opens the default
// device; when there is none the game runs silent after one log line.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class AudioBackend;
class AudioListener;

enum class AudioChannel : int { Sound = 0, Music = 1 };

class Audio {
 public:
  // Chooses the backend now: silent unless openDevice; with openDevice, OpenAL on deviceName
  // (empty: the default device), falling back to silent. Replaces any earlier backend.
  static void init(bool openDevice, const std::string& deviceName = "");
  // The backend; the first call without init() decides from the running engine.
  static AudioBackend& backend();
  // The backend if one was chosen, else nullptr (never opens one).
  static AudioBackend* backendIfAny();
  static bool hasDevice();
  // Closes the device (sources keep working on a fresh silent backend if used again).
  static void shutdown();
  // Counts backend changes; sources re-create their voices when it moves.
  static uint64_t generation();

  // Master switches: a switched-off channel plays at gain 0.
  static void setChannelOn(AudioChannel channel, bool on);
  static bool channelOn(AudioChannel channel);
  // Silences everything at once, whatever the channels say (the window lost focus).
  static void setMuted(bool muted);
  static bool muted();

  // The listener sources are heard from (the last one enabled); nullptr hears from the origin.
  static AudioListener* listener();
  static void setListener(AudioListener* listener);
};

}  // namespace engine
