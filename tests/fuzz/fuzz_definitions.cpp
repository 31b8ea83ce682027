// The definition reader on any bytes: no crash, and every field it keeps is free of the bar
// that separates fields and of CR, which is dropped or ends a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/definitions.h"
#include "error/user_error.h"

namespace {

void CheckField(std::string_view field) {
  if (field.find_first_of("|\r\n") != std::string_view::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  paramkey::data::ParamTables tables;
  try {
    paramkey::data::ReadDefinitionBytes(tables, bytes, "param.dat");
  } catch (const paramkey::error::UserError&) {
    return 0;
  }
  for (const auto* table : {&tables.MainDefinitions(), &tables.AdditionalDefinitions()}) {
    if (table->size() > static_cast<size_t>(paramkey::data::kMaxRows)) std::abort();
    for (const auto& d : *table) {
      CheckField(d.name);
      CheckField(d.caption);
      CheckField(d.type);
      CheckField(d.defaultValue);
    }
  }
  return 0;
}
