// Synth: the game's small synthesiser. A recipe (JSON, content/Sounds/<name>.json) describes a
// sound as layers of oscillators or noise, each with a pitch sweep, an envelope, a filter and
// optional repeats; the mix gets an echo, a soft clip and is normalised to a peak level. A
// recipe with a "music" block is a loop built from tracks of notes on a step grid; note tails
// wrap around so the loop joins seamlessly.
//
// Recipe fields (defaults written once, here):
//   "length": 1.0           seconds (music: bars * beatsPerBar * 60 / bpm)
//   "gain": 0.8             peak level after normalising (0..1)
//   "seed": 1               noise seed
//   "drive": 0              soft clip amount before normalising (0 = none)
//   "echo": {"delay": 0.2, "feedback": 0.3, "mix": 0.3}
//   "layers": [ layer, ... ]
// Layer fields:
//   "wave": "sine"          sine | square | saw | triangle | noise | pink | brown
//   "start": 0, "length": to the end of the sound (seconds; the release follows it)
//   "freq": 220, "freqEnd": freq, "sweep": "exp"  (or "lin")
//   "partials": [[1, 1]]    [ratio, amplitude] pairs summed per oscillator
//   "fm": {"ratio": 0, "index": 0}     frequency modulation (metallic pings)
//   "duty": 0.5             pulse width of the square wave
//   "vibrato": [rate, depth] depth as a fraction of the frequency
//   "tremolo": [rate, depth]
//   "amp": 1
//   "attack": 0.002, "hold": 0, "decay": 0 (0 = no decay; else time to fall by 60 dB),
//   "sustain": 1 when there is no decay else 0, "release": 0.01
//   "filter": {"type": "lowpass", "freq": 1000, "freqEnd": freq, "q": 0.707}  lowpass | highpass | bandpass
//   "repeat": {"count": 1, "interval": 0.1, "gain": 1, "pitch": 1}  copies later, each scaled
// Music block: {"bpm": 90, "bars": 4, "beatsPerBar": 4, "tracks": [track, ...]}
// Track fields: "voice": a layer without timing, "step": 0.25 (beats), "notes": [midi | 0 | [chord], ...]
//   (one entry per step, cycled; 0 is a rest), "hold": 1 (steps a note lasts), "gain": 1.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  // Checks a recipe; throws std::runtime_error naming `source` and the bad field.
  Synth(const nlohmann::json& recipe, std::string source);

  // Length of the rendered sound in seconds (known without rendering).
  float duration() const { return _duration; }
  // Renders the whole sound, mono, at kSampleRate.
  std::vector<float> render() const;

  // Frequency of a MIDI note number (69 = 440 Hz).
  static float midiToHz(float note);

 private:
  nlohmann::json _recipe;
  std::string _source;
  float _duration = 1.f;
};

}  // namespace engine
