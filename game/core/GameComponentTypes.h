// The game's component types that templates can name (screens, the hub, the player rig,
// the cameras, the UI root). Registered once at start-up, after the engine's own types.
#pragma once

void RegisterGameComponentTypes();
