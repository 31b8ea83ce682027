// Names to numbers, found by their bytes (exact, case-sensitive, as every name is compared;
// or by any other rule of sameness a caller gives, such as the check's regardless of case):
// one open-addressed table sized once for all the names it will hold, so that indexing a
// table of 32,767 names is one heap block, not a node a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace paramkey::data {

// Names are the same when their bytes are.
struct ExactBytes {
  // Eight bytes a step, each word mixed in by a multiplication and a shift: a name of 12
  // bytes is two steps rather than FNV's twelve dependent multiplications, and a table at
  // most two thirds full needs no better spread.
  static uint64_t Hash(std::string_view bytes) {
    uint64_t hash = Start(bytes.size());
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) hash = Step(hash, Word(bytes.data() + at));
    if (at < bytes.size()) hash = Step(hash, Tail(bytes, at));
    return Finish(hash);
  }
  static bool Same(std::string_view a, std::string_view b) { return a == b; }

  // The steps of Hash, for another rule of sameness that hashes words of its own: a name of
  // `size` bytes, each word of eight (the last filled with zero bytes), then the end.
  static uint64_t Start(size_t size) { return size * 0x9E3779B97F4A7C15ull; }
  static uint64_t Step(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 31);
  }
  static uint64_t Finish(uint64_t hash) { return hash ^ (hash >> 32); }

 private:
  static uint64_t Word(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  // The 1 to 7 bytes from `at` to the end as a word: the last eight bytes of a long name
  // shifted, so that no call copies them, else byte by byte.
  static uint64_t Tail(std::string_view bytes, size_t at) {
    const size_t left = bytes.size() - at;
    if (bytes.size() >= 8) return Word(bytes.data() + bytes.size() - 8) >> (8 * (8 - left));
    uint64_t word = 0;
    for (size_t i = 0; i < left; ++i)
      word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return word;
  }
};

// How many names ahead a loop over many names asks for the slots it will search
// (BasicNameIndex::Prefetch): enough to cover the wait for memory, few enough to stay cached.
inline constexpr size_t kPrefetchAhead = 8;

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
    // At most two thirds full: short probe runs, and a table of 32,767 names in 512 kB.
    while (capacity * 2 < names * 3) capacity *= 2;
    slots_.resize(capacity);
    mask_ = capacity - 1;
  }

  // The number given to `name`, or 0 when it has none.
  template <class NameOf>
  int Find(std::string_view name, NameOf nameOf) const {
    return slots_[Probe(name, HashOf(name), nameOf)].number;
  }

  // Asks the processor for the slot where a search for `name` begins, so that a search a few
  // names later finds it in the cache: the slots of a long list lie far apart.
  void Prefetch(std::string_view name) const {
    __builtin_prefetch(&slots_[static_cast<size_t>(HashOf(name)) & mask_]);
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
