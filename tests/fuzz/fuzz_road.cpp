// The whole road in memory: definition bytes and listing bytes through the readers,
// classification, a few edits as the windows make them, and the mapkey bytes, which must
// keep their shape (macro_shape.h) and give each edited parameter its last edited value.
//
// Input: the definition file, the two bytes 00 FF, the listing. The first byte also picks
// which entries are edited.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "error/user_error.h"
#include "macro_shape.h"
#include "output/mapkey_writer.h"

namespace {

// Each name once, in the order of its first entry; the last edited value, else the last.
std::vector<paramkey::fuzz::Expected> ExpectedParameters(
    const paramkey::data::ParamTables& tables) {
  std::vector<paramkey::fuzz::Expected> expected;
  std::map<std::string, std::pair<size_t, bool>> seen;  // index, an edit seen
  for (const auto& e : tables.Entries()) {
    auto [it, isNew] = seen.try_emplace(std::string(e.name), expected.size(), false);
    if (isNew) expected.push_back({std::string(e.name), std::string(e.value), e.designate});
    auto& x = expected[it->second.first];
    // Edited: moved away from the listing's value (an edit put back is none).
    const bool edited = !e.fromListing || e.value != e.listedValue;
    if (edited || !it->second.second) x.value = e.value;
    it->second.second = it->second.second || edited;
    x.designate = x.designate || e.designate;
  }
  // A default never replaces the model's value: no completed entry carries a listed name,
  // however often param.dat defines it.
  std::set<std::string_view> listed;
  for (const auto& e : tables.Entries())
    if (e.fromListing) listed.insert(e.name);
  for (const auto& e : tables.Entries())
    if (!e.fromListing && listed.count(e.name) != 0) __builtin_trap();
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace paramkey;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find(std::string_view("\0\xFF", 2));
  const std::string_view definitions = input.substr(0, split);
  const std::string_view listing =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 2);
  data::ParamTables tables;
  try {
    data::ReadDefinitionBytes(tables, definitions, "param.dat");
    data::ReadListingBytes(tables, listing, "param.inf");
    data::ClassifyEntries(tables, "param.inf", "param.dat");
  } catch (const error::UserError&) {
    return 0;
  }
  const int every = size > 0 ? data[0] % 5 + 1 : 1;
  for (int row = every; row <= tables.EntryCount(); row += every)
    tables.SetEntryValue(row, "edit" + std::string(1, static_cast<char>('0' + row % 10)));
  std::string macro;
  try {
    macro = output::BuildMapkeyFile(tables);
  } catch (const error::UserError&) {
    return 0;
  }
  fuzz::CheckMacroShape(macro, ExpectedParameters(tables));
  return 0;
}
