// The component types of game/ui that templates can name: the UI root and its layers, the
// loading screen, tips, text gradients, the quit question, the battle's result screens and
// the guide. Called once at start-up by RegisterGameComponentTypes (game/app).
#pragma once

void RegisterUiComponentTypes();
