// The component types of game/settings that templates can name (the settings panel and its items). Called once at
// start-up by RegisterGameComponentTypes (game/app), after the engine's own types.
#pragma once

void RegisterSettingsComponentTypes();
