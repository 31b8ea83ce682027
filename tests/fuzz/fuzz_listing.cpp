// The listing reader on any bytes: no crash, no entry past the table's limit, and a name
// never holds the blank that ends it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/listing.h"
#include "error/user_error.h"
#include "text/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  paramkey::data::ParamTables tables;
  try {
    paramkey::data::ReadListingBytes(tables, bytes, "param.inf");
  } catch (const paramkey::error::UserError&) {
    // The only errors: a listing past the limit, and one saved as UTF-16.
    if (!tables.Full() && !paramkey::text::ReadsAsUtf16(bytes)) std::abort();
    return 0;
  }
  if (tables.EntryCount() > paramkey::data::kMaxRows) std::abort();
  for (const auto& e : tables.Entries()) {
    if (e.name.empty() || e.name.find(' ') != std::string::npos) std::abort();
    if (e.group != paramkey::data::ParamGroup::Unassigned) std::abort();
  }
  return 0;
}
