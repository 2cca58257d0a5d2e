// Registers the template component types of the player and the weapons.
#pragma once

void RegisterWeaponsComponentTypes();
