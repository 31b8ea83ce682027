// Names to numbers, found by their bytes (exact, case-sensitive, as every name is compared):
// one open-addressed table sized once for all the names it will hold, so that indexing a
// table of 32,767 names is one heap block, not a node a name. The names are views; their
// bytes must outlive the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace paramkey::data {

class NameIndex {
 public:
  // Room for up to `names` different names.
  explicit NameIndex(size_t names) {
    size_t capacity = 16;
    while (capacity < names * 2) capacity *= 2;  // at most half full: short probe runs
    slots_.resize(capacity);
    mask_ = capacity - 1;
  }

  // The number given to `name`, or 0 when it has none.
  int Find(std::string_view name) const {
    const Slot& slot = slots_[Probe(name)];
    return slot.number;
  }

  // The number of `name`, to read or set; 0 for a name not yet given one.
  int& operator[](std::string_view name) {
    Slot& slot = slots_[Probe(name)];
    if (slot.number == 0) slot.name = name;
    return slot.number;
  }

 private:
  struct Slot {
    std::string_view name;
    int number = 0;  // 0: free
  };

  // FNV-1a: names are short, and a half-empty table needs no better spread.
  static uint64_t HashOf(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
  }

  // The slot that holds `name`, or the free one where it would go.
  size_t Probe(std::string_view name) const {
    size_t i = static_cast<size_t>(HashOf(name)) & mask_;
    while (slots_[i].number != 0 && slots_[i].name != name) i = (i + 1) & mask_;
    return i;
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

}  // namespace paramkey::data
