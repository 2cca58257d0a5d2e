// Registers the pool's component types for templates and the persistent scene:
// "PrefabObject", "PrefabObj", "PrefabLogic", "PrefabSound", "PrefabMusic", "PrefabFxAuto",
// "FxExplosion" and the front-ends "PoolItemMsg", "PoolLogicMsg", "PoolFxMsg", "PoolAudioMsg"
// (plus the engine's audio types they use). Call once at start-up, before the first template
// loads.
//
// Parameters: PrefabSound and PrefabMusic take "clips": [clip names] (engine::AudioLibrary);
// FxExplosion takes "destroyTime" (10), "lightDuration" (0.02) and "lightFlash" (a node path
// below the template root whose PointLight flashes; default: the first PointLight found).
#pragma once

void RegisterPoolComponents();
