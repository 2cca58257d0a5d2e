// make_radio_voices: renders the radio voice lines of the game ("Sector clear", the win and
// loss calls) with espeak-ng and gives them a field-radio sound: a narrow voice band, a little
// overdrive, hiss and a squelch click at both ends. Writes 16-bit mono WAV files into
// content/Sounds/ (committed; the game only reads them).
//
//   make_radio_voices [content dir]        (needs the espeak-ng program)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"

namespace {

// One radio call: the clip name forms both the temporary and the final file name, while the other
// fields become espeak-ng arguments.
struct Line {
  const char* clip;
  const char* text;
  const char* voice;
  int speed;
  int pitch;
};

// The text is placed between double quotes in a shell command, so a new line must not contain
// double quotes, dollar signs or backticks.
const Line kLines[] = {
    {"radio_sector_clear", "Sector clear!", "en-us+m3", 150, 38},
    {"radio_oh_yeah", "Oh yeah! Good job, soldier.", "en-us+m3", 145, 40},
    {"radio_oh_no", "Oh no... We lost them.", "en-us+m3", 135, 34},
};

// A second-order filter that carries its last two inputs and outputs between calls, so each signal
// and each pass needs its own instance.
struct Biquad {
  double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Every coefficient is divided by a0, which lets step() leave it out. At zero frequency the
  // low-pass gain is 1 and the high-pass gain is 0. The frequency must stay below half the rate.
  static Biquad make(bool high, double freq, double rate, double q) {
    const double w = 2.0 * M_PI * freq / rate, cw = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    Biquad f{};
    f.b0 = (high ? (1.0 + cw) : (1.0 - cw)) * 0.5 / a0;
    f.b1 = (high ? -(1.0 + cw) : (1.0 - cw)) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * cw / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
  }
  double step(double x) {
    // Needs the history from before this sample, so the shifts come after it, oldest value first.
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

void writeWav(const std::string& file, const std::vector<int16_t>& s, int rate) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: the 44-byte header less 8 gives 36, plus the
  // samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(s.data()), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string content = argc > 1 ? argv[1] : HIGHGROUND_CONTENT_DIR;
  // The fixed seed makes the hiss repeat from run to run; the state carries on from one line to
  // the next.
  uint32_t noise = 12345;
  for (const Line& line : kLines) {
    const std::string raw = "/tmp/highground_voice_" + std::string(line.clip) + ".wav";
    const std::string cmd = std::string("espeak-ng -v ") + line.voice + " -s " + std::to_string(line.speed) + " -p " +
                            std::to_string(line.pitch) + " -w " + raw + " \"" + line.text + "\"";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "make_radio_voices: espeak-ng failed for %s (is it installed?)\n", line.clip);
      return 1;
    }
    std::string error;
    auto clip = engine::AudioLibrary::readWav(raw, line.clip, error);
    // Removed before the check so that a failed read leaves no temporary file either.
    std::remove(raw.c_str());
    if (!clip) {
      std::fprintf(stderr, "make_radio_voices: %s: %s\n", raw.c_str(), error.c_str());
      return 1;
    }
    const int rate = clip->sampleRate();
    const auto& in = clip->samples();
    Biquad hp = Biquad::make(true, 420.0, rate, 0.9), lp = Biquad::make(false, 2700.0, rate, 0.9);
    // The overdrive adds harmonics outside the voice band, so a second pair with its own history
    // narrows the result again.
    Biquad hp2 = Biquad::make(true, 420.0, rate, 0.9), lp2 = Biquad::make(false, 2700.0, rate, 0.9);
    // An eighth of a second, longer than either squelch, which keeps both off the words. At 22050
    // Hz it is 2756 samples.
    const int pad = rate / 8;  // squelch before and after the words
    std::vector<double> mix(in.size() + 2 * pad, 0.0);
    for (size_t i = 0; i < in.size(); ++i) {
      double v = lp.step(hp.step(in[i] / 32768.0));
      v = std::tanh(v * 3.0) / std::tanh(3.0);  // the small speaker's overdrive
      mix[i + pad] = lp2.step(hp2.step(v));
    }
    for (size_t i = 0; i < mix.size(); ++i) {
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits over 2^23, less 1, give a value from -1 up to just under 1.
      const double hiss = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * 0.035;
      const double t = static_cast<double>(i) / rate;
      const double end = static_cast<double>(mix.size() - i) / rate;
      double squelch = 0.0;
      // The opening click is a tone fading out over 50 ms; the closing one is noise fading to
      // nothing at the last sample.
      if (t < 0.05) squelch = std::sin(2.0 * M_PI * 1800.0 * t) * 0.25 * (1.0 - t / 0.05);
      if (end < 0.06) squelch += (static_cast<double>(noise >> 9) / 4194304.0 - 1.0) * 0.3 * (end / 0.06);
      mix[i] += hiss + squelch;
    }
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> out(mix.size());
    // Scaling by the peak puts the loudest sample at 26214, within the 16-bit range.
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::lround(mix[i] / peak * 0.8 * 32767.0));
    const std::string file = content + "/Sounds/" + line.clip + ".wav";
    writeWav(file, out, rate);
    std::printf("%s (%.2f s)\n", file.c_str(), static_cast<double>(out.size()) / rate);
  }
  return 0;
}
