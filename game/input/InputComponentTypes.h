// Registers the template component types of the touch areas.
#pragma once

void RegisterInputComponentTypes();
