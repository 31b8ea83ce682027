// The check agrees with the road it checks: on any pair of files, at least one error exactly
// when the readers, classification or the writer refuse the pair, as --batch runs them. The
// errors about the site's rules stand aside: the rules never refuse a pair. And whatever the
// files hold, the text and gnu output carry no raw control character (a line end aside):
// an administrator reads them on a terminal.
//
// Input: the definition file, the two bytes 00 FF, the listing; without them, no listing
// (start-up reads an empty one).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "check/check.h"
#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "error/user_error.h"
#include "output/mapkey_writer.h"

namespace {

bool HasRawControl(std::string_view out) {
  for (size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if ((b < 0x20 && b != '\n') || b == 0x7F) return true;
    if (b == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(out[i + 1]) <= 0x9F)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace paramkey;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find(std::string_view("\0\xFF", 2));
  const std::string_view definitions = input.substr(0, split);
  const std::optional<std::string_view> listing =
      split == std::string_view::npos ? std::nullopt
                                      : std::optional<std::string_view>(input.substr(split + 2));
  bool refused = false;
  try {
    data::ParamTables tables;
    data::ReadDefinitionBytes(tables, definitions, "param.dat");
    data::ReadListingBytes(tables, listing.value_or(std::string_view()), "param.inf");
    data::ClassifyEntries(tables, "param.inf", "param.dat");
    output::BuildMapkeyFile(tables);
  } catch (const error::UserError&) {
    refused = true;
  }
  const check::Report report = check::CheckFiles(
      {"param.dat", definitions},
      listing ? std::optional<check::Source>(check::Source{"param.inf", *listing}) : std::nullopt);
  const bool anyError =
      std::any_of(report.findings.begin(), report.findings.end(), [](const check::Finding& f) {
        return check::Info(f.code).severity == check::Severity::Error &&
               !check::AboutSiteRules(f.code);
      });
  if (anyError != refused) std::abort();
  if (HasRawControl(check::FormatText(report)) || HasRawControl(check::FormatGnu(report)))
    std::abort();
  return 0;
}
