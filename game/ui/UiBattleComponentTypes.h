// Registers the template component types of the battle screen and its parts.
#pragma once

void RegisterBattleUiComponentTypes();
