// The component types of game/pool that templates can name (pooled objects, their sounds and
// effects, the pool front-ends). Called once at start-up by RegisterGameComponentTypes
// (game/app), after the engine's own types.
#pragma once

void RegisterPoolComponentTypes();
