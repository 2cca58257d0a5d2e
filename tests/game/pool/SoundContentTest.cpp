// The game's sound content: every key the game plays has a template whose clips exist, every
// recipe renders, and the sounds a player must tell apart differ.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Template.h"

namespace {

// Checks the sound content in two ways. One goes from a key to its template, to the clip names in
// it, to clips loaded through AudioLibrary; the other feeds recipe files straight to Synth and
// measures the raw samples. The measurements are peak, RMS over a time window and zero-crossing
// rate, and they are mostly compared between sounds, so a recipe can be retuned as long as the
// contrasts hold.
const char* const kSoundKeys[] = {
    "pk_button", "pks_ButtonNormal", "pksUiOpenWeapon", "pksUiSwitch", "pksUiBattleEnter", "pksRefugeDown", "pksRefugeGateOpen",
    "pksZombie", "pksZombieHit", "pksZombieGrowl", "pksZombieDeath", "pksKill1", "pksKill2", "pks_Sector_Clear", "pks_RADIO_MALE_Oh_Yeah",
    "pks_RADIO_MALE_Oh_No", "pks_battleFailed", "pks_Oh_No", "pksBlood", "pks_playerUnderAttack", "pks_playerDeath",
    "pksWeapon_take_out_weapon", "pksAr_take_out", "pksWeapon_aimIn", "pksWeapon_casing-sound", "pksWeapon_impact", "pks_Explosion",
    "pks_ExplosionDebris", "pksThunder", "pksSceneSound1", "pksCameraDial",
    // per gun: 101-103 snipers (101 loads round by round), 201 rocket, 301 assault rifle
    "pks101shoot", "pks102shoot", "pks103shoot", "pks201shoot", "pks301shoot", "pks101reload_open", "pks101reload_insert",
    "pks101reload_close", "pks102reload", "pks103reload", "pks201reload", "pks301reload", "pks301reload_open", "pks301reload_close",
    // stage items
    "pksAlarmBell", "pksWarningSiren"};

// Takes a path under the content directory without its extension and gathers the names from any
// component that has a clips list. A file that cannot be opened makes the parser throw, so test
// for existence first.
std::vector<std::string> clipsOf(const std::string& path) {
  std::ifstream in(std::string(HIGHGROUND_CONTENT_DIR) + "/" + path + ".json");
  const auto j = nlohmann::json::parse(in);
  std::vector<std::string> out;
  for (const auto& c : j.at("components"))
    if (c.contains("clips"))
      for (const auto& name : c["clips"]) out.push_back(name.get<std::string>());
  return out;
}

// Synthesises from the recipe file directly, so it does not depend on the directory set in
// AudioLibrary.
std::vector<float> render(const std::string& clip) {
  std::ifstream in(std::string(HIGHGROUND_CONTENT_DIR) + "/Sounds/" + clip + ".json");
  return engine::Synth(nlohmann::json::parse(in), clip).render();
}

// Where the sound's energy sits: the mean frequency of its zero crossings, a cheap brightness.
float brightness(const std::vector<float>& s) {
  size_t crossings = 0;
  // Counts sign changes; zero counts as positive, so a run of silence adds nothing.
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.f) != (s[i] < 0.f);
  // A wave crosses zero twice per cycle, hence the 2: about 880 crossings in one second of sound
  // give 440 Hz. The buffer must not be empty, or this is 0/0 and the comparisons on it fail.
  return static_cast<float>(crossings) * engine::Synth::kSampleRate / (2.f * static_cast<float>(s.size()));
}

TEST(SoundContent, EveryKeyHasATemplateAndEveryClipExists) {
  engine::AudioLibrary::setContentDir(HIGHGROUND_CONTENT_DIR);
  for (const char* key : kSoundKeys) {
    const std::string path = std::string("Prefabs/Sound/") + key;
    // Must be fatal and come before clipsOf, which would throw on an absent file rather than name
    // the key.
    ASSERT_TRUE(std::filesystem::exists(std::string(HIGHGROUND_CONTENT_DIR) + "/" + path + ".json")) << key;
    const auto clips = clipsOf(path);
    EXPECT_FALSE(clips.empty()) << key;
    for (const auto& c : clips) {
      auto clip = engine::AudioLibrary::get(c);
      ASSERT_NE(clip, nullptr) << key << ": " << c;
      EXPECT_GT(clip->duration(), 0.05f) << c;
    }
  }
  for (const char* music : {"Prefabs/Bgm/pkBgm_Refuge", "Prefabs/Bgm/pkBgm_Scene"})
    for (const auto& c : clipsOf(music)) EXPECT_GT(engine::AudioLibrary::get(c)->duration(), 10.f) << music;
  engine::AudioLibrary::setContentDir("");
}

TEST(SoundContent, EveryRecipeRendersCleanly) {
  // Walks the directory rather than the key list, so a recipe that no key uses is covered too.
  for (const auto& e : std::filesystem::directory_iterator(std::string(HIGHGROUND_CONTENT_DIR) + "/Sounds")) {
    if (e.path().extension() != ".json") continue;
    const auto s = render(e.path().stem().string());
    ASSERT_FALSE(s.empty()) << e.path();
    float peak = 0.f;
    bool finite = true;
    for (float v : s) {
      peak = std::max(peak, std::fabs(v));
      // Needed beside the peak: std::max(peak, NaN) keeps the old peak, so a NaN sample would not
      // show in the range checks.
      finite = finite && std::isfinite(v);
    }
    EXPECT_TRUE(finite) << e.path();
    EXPECT_GT(peak, 0.2f) << e.path();
    EXPECT_LE(peak, 1.f) << e.path();
  }
}

TEST(SoundContent, AHeadShotSoundsDifferentFromABodyHit) {
  const auto head = render("kill_head");
  const auto body = render("kill_body");
  const auto flesh = render("blood_a");
  EXPECT_GT(brightness(head), 2.f * brightness(body));
  EXPECT_GT(brightness(head), 2.f * brightness(flesh));
  // The shot is the loudest thing; music sits under it.
  auto peakOf = [](const std::vector<float>& s) {
    float p = 0.f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
  };
  const float shot = peakOf(render("shot_101"));
  for (const char* other : {"blood_a", "kill_head", "growl_a", "ui_click", "music_scene", "music_refuge"})
    EXPECT_GT(shot, peakOf(render(other))) << other;
}

TEST(SoundContent, TheBlastRumblesLongTheRifleCracksShortAndTheLaunchWhooshRises) {
  const float rate = static_cast<float>(engine::Synth::kSampleRate);
  // Loudness (RMS) of the part of a sound between two times.
  auto rms = [rate](const std::vector<float>& s, float from, float to) {
    // Both ends are clamped to the sound's length, so a window beyond the end is empty and
    // measures 0: for a 1 s sound, 1.2 to 1.8 s gives a == b.
    const size_t a = std::min(s.size(), static_cast<size_t>(from * rate)), b = std::min(s.size(), static_cast<size_t>(to * rate));
    double sum = 0.0;
    // Summed in double, because a float total would lose small squares over tens of thousands of
    // samples.
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.f;
  };
  for (const char* blast : {"explosion_a", "explosion_b"}) {
    const auto s = render(blast);
    EXPECT_GE(static_cast<float>(s.size()) / rate, 2.5f) << blast;
    EXPECT_GT(rms(s, 1.2f, 1.8f), 0.1f * rms(s, 0.f, 0.3f)) << blast << ": still rumbling after a second";
    // Cuts off the first 1.2 s so that the bright onset does not raise the figure for the rumble.
    std::vector<float> tail(s.begin() + static_cast<long>(1.2f * rate), s.end());
    EXPECT_LT(brightness(tail), 400.f) << blast << ": the rumble is low";
  }
  const auto rifle = render("shot_301");
  // A tenth of the RMS is 20 dB down. A clip that ends before 0.3 s measures 0 here and passes.
  EXPECT_LT(rms(rifle, 0.3f, 0.45f), 0.1f * rms(rifle, 0.f, 0.1f)) << "a rifle report is over before the next round (0.1 s later)";
  const auto launch = render("shot_201");
  std::vector<float> early(launch.begin(), launch.begin() + static_cast<long>(0.25f * rate));
  // Unlike rms, these iterators are not clamped: the launch recipe must render at least 0.9 s, or
  // the range runs past the buffer.
  std::vector<float> late(launch.begin() + static_cast<long>(0.6f * rate), launch.begin() + static_cast<long>(0.9f * rate));
  EXPECT_GT(brightness(late), 1.3f * brightness(early)) << "the launch whoosh rises as the rocket leaves";
  const auto mag = render("reload_301");
  EXPECT_GT(static_cast<float>(mag.size()) / rate, 0.6f) << "a magazine change: out, then in";
}

}  // namespace
