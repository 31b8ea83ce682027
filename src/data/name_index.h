// Names to numbers, found by their bytes (exact, case-sensitive, as every name is compared):
// one open-addressed table sized once for all the names it will hold, so that indexing a
// table of 32,767 names is one heap block, not a node a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace paramkey::data {

// The index keeps only numbers and a part of each name's hash, eight bytes a name, so that
// a table of 32,767 names stays in the processor's cache; `nameOf(number)` gives back the
// name of a number given, for the comparison that confirms a match.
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
  template <class NameOf>
  int Find(std::string_view name, NameOf nameOf) const {
    return slots_[Probe(name, nameOf)].number;
  }

  // The number of `name`, to read or set (never to 0); 0 for a name not yet given one.
  template <class NameOf>
  int& Number(std::string_view name, NameOf nameOf) {
    Slot& slot = slots_[Probe(name, nameOf)];
    slot.tag = TagOf(HashOf(name));
    return slot.number;
  }

 private:
  struct Slot {
    uint32_t tag = 0;
    int number = 0;  // 0: free
  };

  // FNV-1a: names are short, and a half-empty table needs no better spread.
  static uint64_t HashOf(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
  }
  static uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  // The slot that holds `name`, or the free one where it would go.
  template <class NameOf>
  size_t Probe(std::string_view name, NameOf& nameOf) const {
    const uint64_t hash = HashOf(name);
    const uint32_t tag = TagOf(hash);
    size_t i = static_cast<size_t>(hash) & mask_;
    while (slots_[i].number != 0 &&
           (slots_[i].tag != tag || std::string_view(nameOf(slots_[i].number)) != name))
      i = (i + 1) & mask_;
    return i;
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

}  // namespace paramkey::data
