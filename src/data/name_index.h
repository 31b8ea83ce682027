// Names to numbers, found by their bytes (exact, case-sensitive, as every name is compared;
// or by any other rule of sameness a caller gives, such as the check's regardless of case):
// one open-addressed table sized once for all the names it will hold, so that indexing a
// table of 32,767 names is one heap block, not a node a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace paramkey::data {

// Names are the same when their bytes are.
struct ExactBytes {
  // FNV-1a: names are short, and a half-empty table needs no better spread.
  static uint64_t Hash(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
  }
  static bool Same(std::string_view a, std::string_view b) { return a == b; }
};

// `Sameness` gives `Hash` and `Same`, which agree: names that are the same hash alike.
// The index keeps only numbers and a part of each name's hash, eight bytes a name, so that
// a table of 32,767 names stays in the processor's cache; `nameOf(number)` gives back the
// name of a number given, for the comparison that confirms a match.
template <class Sameness>
class BasicNameIndex {
 public:
  BasicNameIndex() : BasicNameIndex(0) {}
  // Room for up to `names` different names.
  explicit BasicNameIndex(size_t names) {
    size_t capacity = 16;
    while (capacity < names * 2) capacity *= 2;  // at most half full: short probe runs
    slots_.resize(capacity);
    mask_ = capacity - 1;
  }

  // The number given to `name`, or 0 when it has none.
  template <class NameOf>
  int Find(std::string_view name, NameOf nameOf) const {
    return slots_[Probe(name, HashOf(name), nameOf)].number;
  }

  // The number of `name`, to read or set (never to 0); 0 for a name not yet given one.
  template <class NameOf>
  int& Number(std::string_view name, NameOf nameOf) {
    const uint64_t hash = HashOf(name);
    Slot& slot = slots_[Probe(name, hash, nameOf)];
    slot.tag = TagOf(hash);
    return slot.number;
  }

 private:
  struct Slot {
    uint32_t tag = 0;
    int number = 0;  // 0: free
  };

  static uint64_t HashOf(std::string_view bytes) { return Sameness::Hash(bytes); }
  static uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  // The slot that holds `name` (of hash `hash`), or the free one where it would go.
  template <class NameOf>
  size_t Probe(std::string_view name, uint64_t hash, NameOf& nameOf) const {
    const uint32_t tag = TagOf(hash);
    size_t i = static_cast<size_t>(hash) & mask_;
    while (
        slots_[i].number != 0 &&
        (slots_[i].tag != tag || !Sameness::Same(std::string_view(nameOf(slots_[i].number)), name)))
      i = (i + 1) & mask_;
    return i;
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

using NameIndex = BasicNameIndex<ExactBytes>;

}  // namespace paramkey::data
