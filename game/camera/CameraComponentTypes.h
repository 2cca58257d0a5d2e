// Registers the template component types of the cameras.
#pragma once

void RegisterCameraComponentTypes();
