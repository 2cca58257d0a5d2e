#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerAudioComponents() {
  ComponentRegistry::add("AudioSource", [](const nlohmann::json& p, Node&, TemplateContext&) {
    auto s = std::make_unique<AudioSource>();
    const std::string clip = p.value("clip", std::string());
    if (!clip.empty()) s->setClip(AudioLibrary::get(clip));
    s->setLoop(p.value("loop", false));
    s->setVolume(p.value("volume", 1.f));
    s->setSpatialBlend(p.value("spatialBlend", 0.f));
    s->setDistances(p.value("minDistance", 1.f), p.value("maxDistance", 100.f));
    s->setPlayOnAwake(p.value("playOnAwake", false));
    s->setChannel(p.value("channel", std::string("sound")) == "music" ? AudioChannel::Music : AudioChannel::Sound);
    return s;
  });
  ComponentRegistry::addSimple<AudioListener>("AudioListener");
}

}  // namespace engine
