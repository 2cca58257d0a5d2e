// Every component type templates can name: the engine's own, then each game folder's
// (Register<Folder>ComponentTypes in game/<folder>/<Folder>ComponentTypes.cpp). Called once
// at start-up; a new game folder adds its one call here.
#pragma once

void RegisterGameComponentTypes();
