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
// the address malloc returned (huge or over-aligned ones).
constexpr uint64_t kPooled = 0x48474250'4f4f4c31ull;  // marks a pooled block
constexpr uint64_t kLarge = 0x48474250'4c524731ull;   // marks a block straight from malloc
constexpr size_t kHeader = 16;
constexpr size_t kStep = 16;
constexpr size_t kSmallClasses = 32;  // blocks of 16 .. 512 bytes, carved from small chunks
constexpr size_t kChunk = 64 * 1024;
// Bigger blocks (rigid bodies, Bullet's growing arrays: pairs, manifolds, solver rows) come in
// powers of two from 1 KiB to 1 MiB, carved from big chunks; larger ones go to malloc.
constexpr size_t kBigClasses = 11;
constexpr size_t kBigMin = 1024;
constexpr size_t kBigChunk = 4 * 1024 * 1024;
constexpr size_t kClasses = kSmallClasses + kBigClasses;

struct Header {
  uint64_t mark;
  uint64_t value;
};
struct FreeBlock {
  FreeBlock* next;
};

std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
FreeBlock* g_free[kClasses] = {};
struct Carve {
  char* at = nullptr;  // the rest of the newest chunk
  size_t left = 0;
  FreeBlock* spare = nullptr;  // chunks taken ahead of need (reserveBulletMemory)
  size_t spareCount = 0;
};
Carve g_small, g_big;
size_t g_inUse = 0;
size_t g_chunksTaken = 0;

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

// Size class of a request and the block it takes (header included); false when too big.
bool classOf(size_t size, size_t& cls, size_t& blockSize) {
  if (size <= kSmallClasses * kStep) {
    cls = (size - 1) / kStep;
    blockSize = kHeader + (cls + 1) * kStep;
    return true;
  }
  size_t body = kBigMin;
  for (size_t k = 0; k < kBigClasses; ++k, body *= 2)
    if (size <= body) {
      cls = kSmallClasses + k;
      blockSize = kHeader + body;
      return true;
    }
  return false;
}

// A fresh chunk for a carve: a spare one when there is one, else from malloc. Called locked.
bool refill(Carve& c, size_t chunkSize) {
  char* chunk = nullptr;
  if (c.spare) {
    chunk = reinterpret_cast<char*>(c.spare);
    c.spare = c.spare->next;
    --c.spareCount;
  } else {
    chunk = static_cast<char*>(std::malloc(chunkSize));  // 16-byte aligned
    if (!chunk) return false;
    ++g_chunksTaken;
  }
  c.at = chunk;
  c.left = chunkSize;
  return true;
}

void* poolAlloc(size_t size, int alignment) {
  if (size == 0) size = 1;
  size_t cls = 0, blockSize = 0;
  if (alignment > static_cast<int>(kStep) || !classOf(size, cls, blockSize)) return allocLarge(size, static_cast<size_t>(alignment));
  const bool big = cls >= kSmallClasses;
  Lock lock;
  char* block = nullptr;
  if (FreeBlock* f = g_free[cls]) {
    g_free[cls] = f->next;
    block = reinterpret_cast<char*>(f);
  } else {
    Carve& c = big ? g_big : g_small;
    // A chunk's tail too short for this class is left unused.
    if (c.left < blockSize && !refill(c, big ? kBigChunk : kChunk)) {
      c.left = 0;
      return nullptr;
    }
    block = c.at;
    c.at += blockSize;
    c.left -= blockSize;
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

void reserveBulletMemory(size_t smallChunks, size_t bigChunks) {
  auto stock = [](Carve& c, size_t want, size_t chunkSize) {
    while (true) {
      {
        Lock lock;
        if (c.spareCount >= want) return;
      }
      auto* chunk = static_cast<FreeBlock*>(std::malloc(chunkSize));
      if (!chunk) return;
      Lock lock;
      ++g_chunksTaken;
      chunk->next = c.spare;
      c.spare = chunk;
      ++c.spareCount;
    }
  };
  stock(g_small, smallChunks, kChunk);
  stock(g_big, bigChunks, kBigChunk);
}

size_t bulletChunksTaken() {
  Lock lock;
  return g_chunksTaken;
}

}  // namespace engine
