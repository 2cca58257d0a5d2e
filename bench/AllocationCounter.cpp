// Heap allocations on the benchmark's thread, as the game counts them for its frame
// statistics: malloc, calloc, realloc and operator new alike (so Bullet's and the standard
// library's allocations show too).
#include "AllocationCounter.h"

#include "engine/app/FrameStats.h"

uint64_t allocationCount() { return engine::FrameStats::threadAllocations(); }
