#include "allocation_limit.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#define PARAMKEY_BLOCK_SIZE _msize
#else
#include <malloc.h>
#define PARAMKEY_BLOCK_SIZE malloc_usable_size
#endif

namespace {

// Counted by the size of the block the allocator really gave, on both sides, so that a block
// freed counts back exactly what it took.
std::atomic<bool> armed{false};
std::atomic<long long> inUse{0};  // since the limit began; negative when older blocks went
std::atomic<long long> allowed{0};
std::atomic<long> refused{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  if (armed.load(std::memory_order_relaxed)) {
    const auto got = static_cast<long long>(PARAMKEY_BLOCK_SIZE(block));
    if (inUse.fetch_add(got) + got > allowed.load()) {
      inUse.fetch_sub(got);
      std::free(block);
      refused.fetch_add(1);
      throw std::bad_alloc();
    }
  }
  return block;
}

void Free(void* block) noexcept {
  if (!block) return;
  if (armed.load(std::memory_order_relaxed))
    inUse.fetch_sub(static_cast<long long>(PARAMKEY_BLOCK_SIZE(block)));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// The nothrow forms too: whatever one set of these allocates, the other must free (a sanitizer
// brings its own of each and tells a mix apart).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  Free(block);
}
void operator delete(void* block) noexcept {
  Free(block);
}
void operator delete[](void* block) noexcept {
  Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  Free(block);
}

namespace paramkey::test {

AllocationLimit::AllocationLimit(std::size_t moreBytes) {
  inUse = 0;
  allowed = static_cast<long long>(moreBytes);
  armed = true;
}

AllocationLimit::~AllocationLimit() {
  armed = false;
}

long AllocationLimit::Refused() {
  return refused.load();
}

}  // namespace paramkey::test
