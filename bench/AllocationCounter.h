// Counts heap allocations in the benchmark binary (every malloc, calloc, realloc and operator
// new on the calling thread), so a benchmark can report allocations per iteration: read
// allocationCount() before and after the timed loop.
#pragma once
#include <cstdint>

uint64_t allocationCount();
