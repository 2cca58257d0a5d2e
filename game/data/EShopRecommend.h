// EShopRecommend: the badge a shop offer shows.
#pragma once
#include <cstdint>

enum class EShopRecommend : int32_t { Non = 0, Good = 1, BestValue = 2 };
