/*
 * Resolves sound names to shared clips and remembers every result in one process-wide map. A
 * lookup tries the map, then a synthesiser recipe, then a WAV file; recipes become clips that
 * render later, while WAV samples are decoded at once. Changing the content folder empties the
 * map, because the same name may then mean another file.
 */
#include "engine/audio/AudioLibrary.h"

#include <cstring>
#include <fstream>
#include <map>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/JsonFile.h"

namespace engine {
namespace {
struct LibraryState {
  std::string dir;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};
LibraryState& lib() {
  static LibraryState s;
  return s;
}
// An explicitly set folder wins, then the running engine's, then the HIGHGROUND_CONTENT_DIR
// constant, so lookups also work with no engine.
std::string contentDir() {
  if (!lib().dir.empty()) return lib().dir;
  if (Engine* e = Engine::instance()) return e->contentDir();
  return HIGHGROUND_CONTENT_DIR;
}
// Little-endian, whatever the host's byte order: 44 AC 00 00 gives 0xAC44, or 44100. The top byte
// is cast first because shifting it as a signed int could reach the sign bit.
uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

void AudioLibrary::setContentDir(std::string dir) {
  lib().dir = std::move(dir);
  lib().clips.clear();
}

// Clips still held elsewhere survive through their shared_ptr; the next get() of a name loads it
// afresh.
void AudioLibrary::clear() { lib().clips.clear(); }

std::shared_ptr<const AudioClip> AudioLibrary::readWav(const std::string& file, const std::string& name, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  uint16_t channels = 0, bits = 0, format = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  uint32_t dataSize = 0;
  // Walks the chunks after the 12-byte header and notes what it needs, so "fmt " and "data" may
  // come in either order and unknown chunks are passed over.
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    const uint32_t size = u32(&bytes[pos + 4]);
    const unsigned char* body = &bytes[pos + 8];
    // A chunk that claims more bytes than remain ends the walk; if it is the data chunk, the file
    // is then refused for having none.
    if (pos + 8 + size > bytes.size()) break;
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
      format = u16(body);
      channels = u16(body + 2);
      rate = u32(body + 4);
      bits = u16(body + 14);
    } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
      data = body;
      dataSize = size;
    }
    // Chunks are padded to an even size that the size field leaves out: a 5-byte body advances 8 +
    // 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate == 0) {
    error = "expected 16-bit PCM, mono or stereo";
    return nullptr;
  }
  if (!data) {
    error = "no data chunk";
    return nullptr;
  }
  // Rounds down, so an incomplete last frame is dropped: 10 bytes of stereo give 2 frames.
  const size_t frames = dataSize / (2u * channels);
  std::vector<int16_t> samples(frames);
  for (size_t i = 0; i < frames; ++i) {
    // Channels are summed in an int because two 16-bit samples can exceed 16 bits; the average
    // fits again.
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += static_cast<int16_t>(u16(data + (i * channels + c) * 2));
    samples[i] = static_cast<int16_t>(sum / channels);
  }
  return std::make_shared<const AudioClip>(name, std::move(samples), static_cast<int>(rate));
}

std::shared_ptr<const AudioClip> AudioLibrary::get(const std::string& name) {
  auto& clips = lib().clips;
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  const std::string base = contentDir() + "/Sounds/" + name;
  // A recipe takes precedence over a WAV of the same name, and a broken recipe does not fall back
  // to the WAV.
  if (AtomicFile::exists(base + ".json")) {
    std::string problem;
    try {
      // Read with the nesting limit: the recipe is walked recursively.
      if (auto recipe = JsonFile::read(base + ".json", problem)) {
        // The constructor checks the recipe and throws on a bad one, which the catch below turns
        // into a log line. The lambda shares ownership of the synth, so the recipe lives until the
        // clip renders.
        auto synth = std::make_shared<Synth>(*recipe, "Sounds/" + name + ".json");
        clip = std::make_shared<const AudioClip>(name, synth->duration(), Synth::kSampleRate, [synth] { return synth->render(); });
      }
    } catch (const std::exception& e) {
      problem = e.what();
    }
    if (!clip) Log::error("Audio", base, ".json: ", problem);
  } else if (std::ifstream wav(base + ".wav", std::ios::binary); wav) {
    std::string error;
    clip = readWav(base + ".wav", name, error);
    if (!clip) Log::error("Audio", base, ".wav: ", error);
  } else {
    Log::error("Audio", "no sound \"", name, "\" (", base, ".json or .wav)");
  }
  // Failures are stored as null too, so a bad name is logged once and not retried until the map is
  // cleared.
  clips.emplace(name, clip);
  return clip;
}

}  // namespace engine
