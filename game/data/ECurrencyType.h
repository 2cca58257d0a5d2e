// ECurrencyType: how a shop offer is paid (an advert, coins, gems or real money).
#pragma once
#include <cstdint>

enum class ECurrencyType : int32_t { Ads = 0, Gold = 1, Gem = 2, Usd = 3 };
