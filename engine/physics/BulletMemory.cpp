#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HIGHGROUND_BULLET_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HIGHGROUND_BULLET_OWN_ALLOCATOR 1
#endif
#endif

namespace engine {
namespace {

// Each block is preceded by a 16-byte header: a mark and the size class (pooled blocks) or
// the address malloc returned (large or over-aligned ones).
constexpr uint64_t kPooled = 0x48474250'4f4f4c31ull;  // marks a pooled block
constexpr uint64_t kLarge = 0x48474250'4c524731ull;   // marks a block straight from malloc
constexpr size_t kHeader = 16;
constexpr size_t kStep = 16;
constexpr size_t kClasses = 32;  // blocks of 16 .. 512 bytes
constexpr size_t kChunk = 64 * 1024;

struct Header {
  uint64_t mark;
  uint64_t value;
};
struct FreeBlock {
  FreeBlock* next;
};

std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
FreeBlock* g_free[kClasses] = {};
char* g_carve = nullptr;  // the rest of the newest chunk
size_t g_carveLeft = 0;
size_t g_inUse = 0;

struct Lock {
  Lock() {
    while (g_lock.test_and_set(std::memory_order_acquire)) {}
  }
  ~Lock() { g_lock.clear(std::memory_order_release); }
};

void* allocLarge(size_t size, size_t alignment) {
  if (alignment < kHeader) alignment = kHeader;
  char* raw = static_cast<char*>(std::malloc(size + alignment + kHeader));
  if (!raw) return nullptr;
  uintptr_t p = reinterpret_cast<uintptr_t>(raw) + kHeader;
  p = (p + alignment - 1) & ~(static_cast<uintptr_t>(alignment) - 1);
  auto* h = reinterpret_cast<Header*>(p - kHeader);
  h->mark = kLarge;
  h->value = reinterpret_cast<uintptr_t>(raw);
  return reinterpret_cast<void*>(p);
}

void* poolAlloc(size_t size, int alignment) {
  if (size == 0) size = 1;
  if (alignment > static_cast<int>(kStep) || size > kClasses * kStep) return allocLarge(size, static_cast<size_t>(alignment));
  const size_t cls = (size - 1) / kStep;
  const size_t blockSize = kHeader + (cls + 1) * kStep;
  Lock lock;
  char* block = nullptr;
  if (FreeBlock* f = g_free[cls]) {
    g_free[cls] = f->next;
    block = reinterpret_cast<char*>(f);
  } else {
    if (g_carveLeft < blockSize) {
      // The chunk's tail is too short for this class: it is left unused.
      g_carve = static_cast<char*>(std::malloc(kChunk));  // 16-byte aligned
      if (!g_carve) {
        g_carveLeft = 0;
        return nullptr;
      }
      g_carveLeft = kChunk;
    }
    block = g_carve;
    g_carve += blockSize;
    g_carveLeft -= blockSize;
  }
  auto* h = reinterpret_cast<Header*>(block);
  h->mark = kPooled;
  h->value = cls;
  ++g_inUse;
  return block + kHeader;
}

void poolFree(void* ptr) {
  if (!ptr) return;
  auto* h = reinterpret_cast<Header*>(static_cast<char*>(ptr) - kHeader);
  if (h->mark == kPooled) {
    const size_t cls = static_cast<size_t>(h->value);
    h->mark = 0;
    Lock lock;
    auto* f = reinterpret_cast<FreeBlock*>(h);
    f->next = g_free[cls];
    g_free[cls] = f;
    --g_inUse;
  } else if (h->mark == kLarge) {
    h->mark = 0;
    std::free(reinterpret_cast<void*>(static_cast<uintptr_t>(h->value)));
  } else {
    // Taken before the pool was installed, by Bullet's default allocator: it keeps the
    // address malloc returned just before the block.
    std::free(reinterpret_cast<void**>(ptr)[-1]);
  }
}

}  // namespace

void installBulletMemory() {
#if !defined(HIGHGROUND_BULLET_OWN_ALLOCATOR)
  static const bool installed = [] {
    btAlignedAllocSetCustomAligned(&poolAlloc, &poolFree);
    return true;
  }();
  (void)installed;
#endif
}

bool bulletMemoryPooled() {
#if defined(HIGHGROUND_BULLET_OWN_ALLOCATOR)
  return false;
#else
  installBulletMemory();
  return true;
#endif
}

size_t bulletBlocksInUse() {
  Lock lock;
  return g_inUse;
}

}  // namespace engine
