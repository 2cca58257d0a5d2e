// Bullet's memory: every allocation the physics library makes goes through a pool of small
// blocks kept for reuse, so a running world allocates nothing from the heap once it has
// grown to its working size. (Bullet's broadphase moves every resting body between its two
// trees and back, freeing and making tree nodes as it goes: with the system allocator that
// is a few heap allocations every frame.) Blocks are never handed back to the system.
// Sanitizer builds keep Bullet's own allocator, so misuse of its memory is still caught.
#pragma once
#include <cstddef>

namespace engine {

// Installs the pool as Bullet's allocator (once; later calls do nothing). Memory Bullet took
// before is still freed correctly.
void installBulletMemory();
// Whether the pool is Bullet's allocator (not in sanitizer builds).
bool bulletMemoryPooled();
// Pooled blocks handed out and not yet returned.
size_t bulletBlocksInUse();

}  // namespace engine
