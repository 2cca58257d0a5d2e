// ERequestType: what a pool request wants: an object put into use, or only made ready and
// parked (preloading). EPretreatmentType: how a preload count is read.
#pragma once
#include <cstdint>

enum class ERequestType : int32_t { Use = 0, Pretreatment = 1 };

// Normal tops the free queue up to the count; Add creates the count on top of what is free.
enum class EPretreatmentType : int32_t { Normal = 0, Add = 1 };
