// Registers the audio component types for templates: "AudioSource" and "AudioListener".
// AudioSource parameters (defaults): "clip": "" (an AudioLibrary name), "loop": false,
// "volume": 1, "spatialBlend": 0, "minDistance": 1, "maxDistance": 100, "playOnAwake": false,
// "channel": "sound" (or "music").
#pragma once

namespace engine {

void registerAudioComponents();

}  // namespace engine
