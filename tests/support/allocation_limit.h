// Memory that runs out at a chosen point, the same on every machine: a test program that
// links paramkey_allocation_limit has its operator new replaced, and while an
// AllocationLimit lives, operator new hands out at most `moreBytes` beyond what was in use
// when it began (what is freed meanwhile counts back), then throws std::bad_alloc. Memory
// that does not come through operator new (malloc, a toolkit's own allocators) is not
// counted.
#pragma once

#include <cstddef>

namespace paramkey::test {

class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t moreBytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

  // How many requests were refused so far, to show that the limit was reached at all.
  static long Refused();
};

}  // namespace paramkey::test
