// The stage folder's template component types (scene layouts, lights and ambience, stage
// items); their parameters are listed in StageComponentTypes.cpp. Called from GameApp.
#pragma once

void RegisterStageComponentTypes();
