// Registers the template component types of the weapon screens (the upgrade screen and its
// 3D view, the new-gun announcement) and the shop page.
#pragma once

void RegisterWeaponUiComponentTypes();
