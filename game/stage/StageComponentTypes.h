// The stage folder's template component types (scene layouts, lights and ambience, stage
// items); their parameters are listed in StageComponentTypes.cpp. Called from GameApp.
#pragma once

void RegisterStageComponentTypes();

// The types scene layouts name (lights, colliders, sounds, the environment and ambience): the
// engine's and this folder's, once; for tools that build scenes without the game.
void RegisterSceneLayoutTypes();
