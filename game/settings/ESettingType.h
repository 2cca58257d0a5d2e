// ESettingType: the five switches of the settings screen.
#pragma once
#include <cstdint>

enum class ESettingType : int32_t { Sound = 0, Music = 1, Vibration = 2, Shadow = 3, PowerSaving = 4 };
