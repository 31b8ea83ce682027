// Preloaded into a benchmarked process (LD_PRELOAD): counts its heap allocations and, at
// exit, writes the number to the file named by PARAMKEY_ALLOCATIONS_FILE. glibc's own entry
// points do the work, so nothing is looked up while the allocator is needed.
#include <cstdio>
#include <cstdlib>

// Our names for glibc's own entry points; the labels are the symbols that they link to.
extern "C" {
void* LibcMalloc(size_t size) __asm__("__libc_malloc");
void* LibcCalloc(size_t count, size_t size) __asm__("__libc_calloc");
void* LibcRealloc(void* block, size_t size) __asm__("__libc_realloc");
}

namespace {
unsigned long allocations = 0;
}

extern "C" {

void* malloc(size_t size) noexcept {
  ++allocations;
  return LibcMalloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  ++allocations;
  return LibcCalloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
  if (!block) ++allocations;
  return LibcRealloc(block, size);
}

__attribute__((destructor)) static void Report() {
  const char* file = getenv("PARAMKEY_ALLOCATIONS_FILE");
  if (!file) return;
  FILE* out = fopen(file, "w");
  if (!out) return;
  fprintf(out, "%lu\n", allocations);
  fclose(out);
}
}
