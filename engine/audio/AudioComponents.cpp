/*
 * Ties template type names to audio components: the AudioSource factory builds a source and sets
 * it up from the template's parameters, passing a fallback for each one.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"

namespace engine {

void registerAudioComponents() {
  ComponentRegistry::add("AudioSource", [](TemplateParams& p) {
    auto s = std::make_unique<AudioSource>();
    const std::string clip = p.text("clip", "");
    // An empty name would be looked up and logged as a missing sound; skipping it leaves the
    // source with its null clip, which play() ignores.
    if (!clip.empty()) s->setClip(AudioLibrary::get(clip));
    s->setLoop(p.flag("loop", false));
    s->setVolume(p.number("volume", 1.f));
    s->setSpatialBlend(p.number("spatialBlend", 0.f));
    const float minDistance = p.number("minDistance", 1.f);
    s->setDistances(minDistance, p.number("maxDistance", 100.f));
    s->setPlayOnAwake(p.flag("playOnAwake", false));
    constexpr const char* kChannels[] = {"sound", "music"};
    // The test against 1 depends on the order of kChannels, so "music" must stay second.
    s->setChannel(p.choice("channel", 0, kChannels) == 1 ? AudioChannel::Music : AudioChannel::Sound);
    return s;
  });
  ComponentRegistry::addSimple<AudioListener>("AudioListener");
}

}  // namespace engine
