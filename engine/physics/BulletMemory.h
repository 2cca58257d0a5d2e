// Bullet's memory: every allocation the physics library makes goes through a pool of blocks
// kept for reuse (16 to 512 bytes in steps of 16, then powers of two up to 1 MiB), so a
// running world allocates nothing from the heap once it has grown to its working size. (Bullet's broadphase moves every resting body between its two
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
// Keeps at least this many unused chunks in stock (64 KiB ones for small blocks, 4 MiB ones
// for big blocks), taken from the heap now: a world that grows past its working size in play
// (a crowd of bodies touching at once, more broadphase pairs) then carves them instead of
// allocating in that frame. Called under a loading cover.
void reserveBulletMemory(size_t smallChunks, size_t bigChunks);
// Chunks taken from the heap so far, in stock or carved.
size_t bulletChunksTaken();

}  // namespace engine
