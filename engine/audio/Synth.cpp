/*
 * Turns a JSON recipe into mono float samples. The constructor works out the duration and parses
 * each voice once, so most recipe errors appear at load; render() parses them again and does the
 * work. Each note or layer is added into one buffer by renderVoice, then echo, drive, peak scaling
 * and, for one-shots, an end fade run over the whole buffer in that order. Noise comes from seeds
 * in the recipe, so the same recipe gives the same sound.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kSr = static_cast<float>(Synth::kSampleRate);

// Being noreturn lets parseWave end on this call without returning a value.
[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& problem) {
  throw std::runtime_error(source + ": " + where + ": " + problem);
}

// A missing or null key gives the fallback, but a value of the wrong type throws a json exception.
float num(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  return it->get<float>();
}

// A xorshift generator: the state must not be zero, because zero would only ever produce zero. A
// state of 2147483648 maps to 0.
struct Rng {
  uint32_t s;
  float next() {  // uniform in [-1, 1]
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.f - 1.f;
  }
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pink, Brown };

Wave parseWave(const std::string& w, const std::string& source) {
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "triangle") return Wave::Triangle;
  if (w == "noise") return Wave::Noise;
  if (w == "pink") return Wave::Pink;
  if (w == "brown") return Wave::Brown;
  fail(source, "wave", "unknown wave \"" + w + "\"");
}

// RBJ biquad.
struct Biquad {
  enum Type { Low, High, Band } type = Low;
  // These defaults pass the input through unchanged until set() is called.
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Reads type, so type must be set first. The sample history is left alone, which lets a sweep
  // retune the filter while it sounds.
  void set(float freq, float q) {
    // Keeps the cutoff above zero and below half the sample rate, where the formulas hold.
    freq = std::clamp(freq, 10.f, kSr * 0.45f);
    const float w = static_cast<float>(kTwoPi) * freq / kSr;
    const float cw = std::cos(w), sw = std::sin(w);
    const float alpha = sw / (2.f * std::max(q, 0.05f));
    const float a0 = 1.f + alpha;
    switch (type) {
      case Low:
        b0 = (1.f - cw) * 0.5f;
        b1 = 1.f - cw;
        b2 = b0;
        break;
      case High:
        b0 = (1.f + cw) * 0.5f;
        b1 = -(1.f + cw);
        b2 = b0;
        break;
      case Band:
        b0 = alpha;
        b1 = 0.f;
        b2 = -alpha;
        break;
    }
    a1 = -2.f * cw;
    a2 = 1.f - alpha;
    // Dividing everything by a0 here spares step() a division on each sample.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 /= a0;
    a2 /= a0;
  }
  float step(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value is shifted first; the other order would lose it.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct Voice {
  Wave wave = Wave::Sine;
  std::vector<std::pair<float, float>> partials{{1.f, 1.f}};
  float fmRatio = 0.f, fmIndex = 0.f;
  float duty = 0.5f;
  // Depth is a fraction of the pitch: 0.02 at 440 Hz swings 8.8 Hz each way.
  float vibRate = 0.f, vibDepth = 0.f;
  // Depth is how far the level dips: 0.5 moves it between 1 and 0.5.
  float tremRate = 0.f, tremDepth = 0.f;
  float amp = 1.f;
  // Times are in seconds; sustain is a level.
  float attack = 0.002f, hold = 0.f, decay = 0.f, sustain = 1.f, release = 0.01f;
  bool expSweep = true;
  bool hasFilter = false;
  Biquad::Type filterType = Biquad::Low;
  float filterFreq = 1000.f, filterFreqEnd = 1000.f, filterQ = 0.707f;
  float freqRatioStart = 1.f, freqRatioEnd = 1.f;  // music voices: sweep relative to the note
};

Voice parseVoice(const nlohmann::json& j, const std::string& source) {
  Voice v;
  if (!j.is_object()) fail(source, "layer", "expected an object");
  v.wave = parseWave(j.value("wave", std::string("sine")), source);
  if (j.contains("partials")) {
    // Listed partials replace the default fundamental instead of adding to it.
    v.partials.clear();
    for (auto& p : j["partials"]) {
      if (!p.is_array() || p.size() != 2) fail(source, "partials", "expected [ratio, amplitude] pairs");
      v.partials.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
  }
  if (j.contains("fm")) {
    v.fmRatio = num(j["fm"], "ratio", 0.f);
    v.fmIndex = num(j["fm"], "index", 0.f);
  }
  v.duty = num(j, "duty", 0.5f);
  if (j.contains("vibrato")) {
    // at() throws on a list that is too short, so a malformed pair is reported and not read past
    // its end.
    v.vibRate = j["vibrato"].at(0).get<float>();
    v.vibDepth = j["vibrato"].at(1).get<float>();
  }
  if (j.contains("tremolo")) {
    v.tremRate = j["tremolo"].at(0).get<float>();
    v.tremDepth = j["tremolo"].at(1).get<float>();
  }
  v.amp = num(j, "amp", 1.f);
  // Attack and release are divisors in the envelope, so they stay above zero.
  v.attack = std::max(num(j, "attack", 0.002f), 0.0001f);
  v.hold = num(j, "hold", 0.f);
  v.decay = num(j, "decay", 0.f);
  // With a decay the sound falls to silence unless told otherwise; without one it holds full
  // level.
  v.sustain = num(j, "sustain", v.decay > 0.f ? 0.f : 1.f);
  v.release = std::max(num(j, "release", 0.01f), 0.0001f);
  const std::string sweep = j.value("sweep", std::string("exp"));
  if (sweep != "exp" && sweep != "lin") fail(source, "sweep", "expected \"exp\" or \"lin\"");
  v.expSweep = sweep == "exp";
  if (j.contains("filter")) {
    const auto& f = j["filter"];
    const std::string t = f.value("type", std::string("lowpass"));
    if (t == "lowpass")
      v.filterType = Biquad::Low;
    else if (t == "highpass")
      v.filterType = Biquad::High;
    else if (t == "bandpass")
      v.filterType = Biquad::Band;
    else
      fail(source, "filter.type", "unknown filter \"" + t + "\"");
    v.hasFilter = true;
    v.filterFreq = num(f, "freq", 1000.f);
    // Defaults to the start frequency just read, which means no sweep.
    v.filterFreqEnd = num(f, "freqEnd", v.filterFreq);
    v.filterQ = num(f, "q", 0.707f);
  }
  v.freqRatioStart = num(j, "freqRatioStart", 1.f);
  v.freqRatioEnd = num(j, "freqRatioEnd", 1.f);
  return v;
}

// Adds one note of a voice into out, starting at `start` seconds, sounding `length` seconds
// plus the release. With wrap the buffer is a loop and the tail continues at its start.
void renderVoice(const Voice& v, float start, float length, float f0, float f1, float gain, uint32_t seed, std::vector<float>& out,
                 bool wrap) {
  const size_t n = out.size();
  if (n == 0) return;
  // The sweep position divides by length, so it may not be zero.
  length = std::max(length, 0.0005f);
  const auto first = static_cast<int64_t>(std::lround(start * kSr));
  const auto count = static_cast<int64_t>(std::ceil((length + v.release) * kSr));
  // A zero seed would silence the noise waves.
  Rng rng{seed ? seed : 1u};
  float pinkB[7] = {0, 0, 0, 0, 0, 0, 0};
  float brown = 0.f;
  Biquad filter;
  filter.type = v.filterType;
  const bool sweepFilter = v.hasFilter && v.filterFreqEnd != v.filterFreq;
  if (v.hasFilter) filter.set(v.filterFreq, v.filterQ);
  double phase = 0.0;
  // exp(-6.9078) is about 0.001, so after the decay time the decaying part is down to a
  // thousandth.
  const float decayK = v.decay > 0.f ? 6.9078f / v.decay : 0.f;
  const float decayStep = std::exp(-decayK / kSr);
  float decayLevel = 1.f;
  const bool sweeping = f0 != f1;
  // Zero selects a linear sweep, also when an end is not positive and has no logarithm. Halfway
  // from 400 to 100 Hz the exponential sweep is at 200, the linear one at 250.
  const float logRatio = v.expSweep && f0 > 0.f && f1 > 0.f ? std::log(f1 / f0) : 0.f;
  const auto n64 = static_cast<int64_t>(n);
  // The second modulo handles negative starts: -10 in a buffer of 1000 becomes 990.
  int64_t idx = wrap ? ((first % n64) + n64) % n64 : first;
  // Pitch, vibrato, tremolo and filter sweeps move at a control rate of one step per 16 samples.
  float f = f0, trem = 1.f;
  for (int64_t i = 0; i < count; ++i, ++idx) {
    // The index grows by one per sample, so one subtraction brings it back; a note longer than the
    // loop goes round and adds onto itself. Without wrap, samples outside the buffer are dropped.
    if (wrap) {
      if (idx >= n64) idx -= n64;
    } else if (idx < 0) {
      continue;
    } else if (idx >= n64) {
      break;
    }
    const float t = static_cast<float>(i) / kSr;
    // Envelope (the decay multiplies by a constant factor per sample).
    float e;
    if (t < v.attack)
      e = t / v.attack;
    else if (t < v.attack + v.hold)
      e = 1.f;
    else {
      // The level is used before it is multiplied down, so the decay begins at exactly 1 and joins
      // the attack or hold without a step.
      e = decayK > 0.f ? v.sustain + (1.f - v.sustain) * decayLevel : v.sustain;
      decayLevel *= decayStep;
    }
    // The release scales whatever level the envelope has reached. With length 1 and release 0.2,
    // at 1.1 seconds half is left.
    if (t > length) e *= std::max(0.f, 1.f - (t - length) / v.release);
    // The time test is needed because the envelope is also zero on the first sample of the attack.
    if (e <= 0.f && t > length) break;
    const float p = std::min(t / length, 1.f);
    if ((i & 15) == 0) {
      // Worked out from f0 each time, so the vibrato applied next never accumulates.
      f = !sweeping ? f0 : (logRatio != 0.f ? f0 * std::exp(logRatio * p) : f0 + (f1 - f0) * p);
      if (v.vibDepth > 0.f) f *= 1.f + v.vibDepth * std::sin(static_cast<float>(kTwoPi) * v.vibRate * t);
      if (v.tremDepth > 0.f) trem = 1.f - v.tremDepth * 0.5f * (1.f + std::sin(static_cast<float>(kTwoPi) * v.tremRate * t));
      // Moves by equal ratios: from 200 to 3200 Hz, halfway is 800.
      if (sweepFilter) filter.set(v.filterFreq * std::pow(v.filterFreqEnd / v.filterFreq, p), v.filterQ);
    }
    // Phase counts cycles and is summed step by step, which keeps the wave continuous when the
    // pitch changes; frequency times time would jump.
    phase += static_cast<double>(f) / kSr;
    // Source.
    float s = 0.f;
    switch (v.wave) {
      case Wave::Noise: s = rng.next(); break;
      case Wave::Pink: {
        const float w = rng.next();
        // White noise runs through several one-pole filters with different memories, whose sum
        // favours low frequencies. The last slot holds a share of the previous sample's noise, so
        // it is updated after the sum.
        pinkB[0] = 0.99886f * pinkB[0] + w * 0.0555179f;
        pinkB[1] = 0.99332f * pinkB[1] + w * 0.0750759f;
        pinkB[2] = 0.96900f * pinkB[2] + w * 0.1538520f;
        pinkB[3] = 0.86650f * pinkB[3] + w * 0.3104856f;
        pinkB[4] = 0.55000f * pinkB[4] + w * 0.5329522f;
        pinkB[5] = -0.7616f * pinkB[5] - w * 0.0168980f;
        s = (pinkB[0] + pinkB[1] + pinkB[2] + pinkB[3] + pinkB[4] + pinkB[5] + pinkB[6] + w * 0.5362f) * 0.11f;
        pinkB[6] = w * 0.115926f;
        break;
      }
      case Wave::Brown:
        // A leaky running sum: the division keeps it within 1, since (1 + 0.02) / 1.02 = 1.
        brown = (brown + 0.02f * rng.next()) / 1.02f;
        s = brown * 3.5f;
        break;
      default: {
        // The modulator runs at fmRatio times the pitch and shifts the phase of all partials
        // alike; it is in radians, hence the division by kTwoPi below.
        const double mod = v.fmIndex > 0.f ? v.fmIndex * std::sin(kTwoPi * phase * v.fmRatio) : 0.0;
        for (const auto& [ratio, a] : v.partials) {
          const double x = phase * ratio + mod / kTwoPi;
          // floor keeps the fraction in range when modulation makes the phase negative: -0.25
          // becomes 0.75.
          const double fr = x - std::floor(x);
          float w = 0.f;
          switch (v.wave) {
            case Wave::Sine: w = static_cast<float>(std::sin(kTwoPi * fr)); break;
            case Wave::Square: w = fr < v.duty ? 1.f : -1.f; break;
            case Wave::Saw: w = static_cast<float>(2.0 * fr - 1.0); break;
            case Wave::Triangle: w = static_cast<float>(1.0 - 4.0 * std::fabs(fr - 0.5)); break;
            default: break;
          }
          s += w * a;
        }
      }
    }
    if (v.hasFilter) s = filter.step(s);
    // Added, not assigned, so notes overlap. Sums may exceed 1 here because render() scales the
    // peak at the end.
    out[static_cast<size_t>(idx)] += s * e * trem * v.amp * gain;
  }
}

}  // namespace

// Note 69 is 440 Hz and each 12 notes double it, so 81 is 880; fractions give pitches in between.
float Synth::midiToHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

Synth::Synth(const nlohmann::json& recipe, std::string source) : _recipe(recipe), _source(std::move(source)) {
  if (!_recipe.is_object()) fail(_source, "recipe", "expected an object");
  try {
    if (_recipe.contains("music")) {
      const auto& m = _recipe["music"];
      const float bpm = num(m, "bpm", 90.f);
      const float bars = num(m, "bars", 4.f);
      const float bpb = num(m, "beatsPerBar", 4.f);
      if (bpm <= 0.f || bars <= 0.f || bpb <= 0.f) fail(_source, "music", "bpm, bars and beatsPerBar must be positive");
      // The default 4 bars of 4 beats at 90 bpm last 16 * 60 / 90, about 10.67 seconds.
      _duration = bars * bpb * 60.f / bpm;
      // The parsed voice is discarded; the call is made for the errors it throws.
      for (auto& t : m.value("tracks", nlohmann::json::array())) parseVoice(t.at("voice"), _source);
    } else {
      _duration = num(_recipe, "length", 1.f);
      for (auto& l : _recipe.value("layers", nlohmann::json::array())) parseVoice(l, _source);
    }
  } catch (const nlohmann::json::exception& e) {
    // Gives json errors the source name as well. Errors from fail() are of another type and pass
    // through this catch.
    fail(_source, "recipe", e.what());
  }
  // Written as a negation so that NaN is refused too.
  if (!(_duration > 0.f) || _duration > 120.f) fail(_source, "length", "expected 0 < length <= 120 seconds");
}

std::vector<float> Synth::render() const {
  std::vector<float> out(static_cast<size_t>(std::ceil(_duration * kSr)), 0.f);
  const uint32_t seed = static_cast<uint32_t>(num(_recipe, "seed", 1.f));
  const bool loop = _recipe.contains("music");
  if (loop) {
    const auto& m = _recipe["music"];
    const float beat = 60.f / num(m, "bpm", 90.f);
    const int totalBeats = static_cast<int>(num(m, "bars", 4.f) * num(m, "beatsPerBar", 4.f));
    // Shared by the tracks and advanced per sounding note, so repeated noise hits differ.
    uint32_t noteSeed = seed;
    for (const auto& t : m.value("tracks", nlohmann::json::array())) {
      const Voice v = parseVoice(t["voice"], _source);
      const float step = num(t, "step", 0.25f);
      const float hold = num(t, "hold", 1.f);
      const float gain = num(t, "gain", 1.f);
      const auto& notes = t.at("notes");
      // An empty pattern would make the modulo below divide by zero.
      if (notes.empty() || step <= 0.f) continue;
      // Rounded so float error cannot lose a step: 16 beats at step 0.25 are 64 steps, and a
      // pattern of 8 entries plays 8 times.
      const int steps = static_cast<int>(std::lround(totalBeats / step));
      for (int i = 0; i < steps; ++i) {
        const auto& entry = notes[static_cast<size_t>(i) % notes.size()];
        auto play = [&](float note) {
          // Zero or a negative number is a rest.
          if (note <= 0.f) return;
          const float f = midiToHz(note);
          // hold is a share of the step, so above 1 a note overlaps the next. The odd multiplier
          // spreads neighbouring counts into very different seeds.
          renderVoice(v, i * step * beat, hold * step * beat, f * v.freqRatioStart, f * v.freqRatioEnd, gain, ++noteSeed * 2654435761u, out,
                      true);
        };
        // An array is a chord; an entry that is neither array nor number stays silent.
        if (entry.is_array()) {
          for (auto& n : entry) play(n.get<float>());
        } else if (entry.is_number()) {
          play(entry.get<float>());
        }
      }
    }
  } else {
    uint32_t layerSeed = seed;
    for (const auto& l : _recipe.value("layers", nlohmann::json::array())) {
      const Voice v = parseVoice(l, _source);
      const float start = num(l, "start", 0.f);
      // By default the layer's release ends with the sound: duration 1, start 0.2 and release 0.1
      // leave a length of 0.7.
      const float length = num(l, "length", std::max(_duration - start - v.release, 0.001f));
      const float f0 = num(l, "freq", 220.f);
      const float f1 = num(l, "freqEnd", f0);
      int count = 1;
      float interval = 0.1f, rg = 1.f, rp = 1.f;
      if (l.contains("repeat")) {
        const auto& r = l["repeat"];
        count = std::max(1, static_cast<int>(num(r, "count", 1.f)));
        interval = num(r, "interval", 0.1f);
        rg = num(r, "gain", 1.f);
        rp = num(r, "pitch", 1.f);
      }
      float g = 1.f, pm = 1.f;
      for (int k = 0; k < count; ++k) {
        renderVoice(v, start + k * interval, length, f0 * pm, f1 * pm, g, ++layerSeed * 2654435761u, out, false);
        // Gain and pitch compound: a repeat gain of 0.5 plays at 1, 0.5, 0.25.
        g *= rg;
        pm *= rp;
      }
    }
  }
  // Echo: a feedback delay line added to the dry sound.
  if (_recipe.contains("echo")) {
    const auto& e = _recipe["echo"];
    // At least one sample, so the line reads a different, normally earlier, entry than the one it
    // writes.
    const auto d = static_cast<size_t>(std::max(1.f, num(e, "delay", 0.2f) * kSr));
    // Feedback below 1 makes the echoes die away.
    const float fb = std::clamp(num(e, "feedback", 0.3f), 0.f, 0.95f);
    const float mix = num(e, "mix", 0.3f);
    if (d < out.size()) {
      std::vector<float> line(out.size(), 0.f);
      const size_t n = out.size();
      const int passes = loop ? 2 : 1;  // a loop's echo wraps around into its start
      // On a loop's first pass the end of the line is still empty when its start is computed; the
      // second pass fills that in, and assigning instead of adding avoids doubling.
      for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < n; ++i) {
          // n marks a position with nothing to echo. In a loop of 1000 with delay 300, sample 100
          // reads 800.
          const size_t j = i >= d ? i - d : (loop ? i + n - d : n);
          if (j >= n) continue;
          line[i] = out[j] + fb * line[j];
        }
      for (size_t i = 0; i < n; ++i) out[i] += mix * line[i];
    }
  }
  const float drive = num(_recipe, "drive", 0.f);
  if (drive > 0.f) {
    // Makes the loudest sample come out at 1 again, while quieter ones are lifted: at drive 2,
    // half the peak becomes about 0.79.
    const float norm = 1.f / std::tanh(drive);
    float peak = 0.f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    if (peak > 0.f)
      for (float& s : out) s = std::tanh(drive * s / peak) * norm;
  }
  float peak = 0.f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  const float target = std::clamp(num(_recipe, "gain", 0.8f), 0.f, 1.f);
  // Scales the peak to the recipe's gain, so layer levels matter only relative to each other. A
  // silent buffer is left alone, as its peak cannot divide.
  if (peak > 0.f)
    for (float& s : out) s *= target / peak;
  // A loop is not faded, since its tail already continues at the start and a fade would be heard
  // on each round.
  if (!loop) {
    // A short fade at the very end so a cut tail never clicks.
    const size_t fade = std::min<size_t>(out.size(), static_cast<size_t>(0.005f * kSr));
    // Counts back from the end, so the very last sample becomes exactly zero.
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return out;
}

}  // namespace engine
