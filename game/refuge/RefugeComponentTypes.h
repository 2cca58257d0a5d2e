// The component types of game/refuge that templates can name (the hub scene, its rooms and the lobby screen). Called once at
// start-up by RegisterGameComponentTypes (game/app), after the engine's own types.
#pragma once

void RegisterRefugeComponentTypes();
