/*
 * Walks the target's folder and deletes the regular files whose names IsOwnTemporaryName accepts,
 * whatever process number they carry, so that leftovers of earlier runs go too.
 */
#include "platform/own_temporaries.h"

#include <system_error>

namespace paramkey::platform {
namespace fs = std::filesystem;

bool IsOwnTemporaryName(std::string_view name, std::string_view target) {
  // target + mark + digits, or target + mark + digits "-" digits: nothing else is ours.
  const auto digits = [&name](size_t& at) {
    // `at` moves past the digits; without a single one the name is not ours.
    const size_t from = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
    return at > from;
  };
  if (name.substr(0, target.size()) != target) return false;
  name.remove_prefix(target.size());
  size_t at = 0;
  if (name.starts_with(kTemporaryMark)) {
    at = std::string_view(kTemporaryMark).size();
    // Each part must match in turn and use up the name: 12-3 passes, 12 and 12-3x do not.
    return digits(at) && at < name.size() && name[at++] == '-' && digits(at) && at == name.size();
  }
  if (name.starts_with(kProbeMark)) {
    at = std::string_view(kProbeMark).size();
    return digits(at) && at == name.size();
  }
  return false;
}

void RemoveOwnTemporaries(const fs::path& target) {
  const auto targetName = target.filename().u8string();
  const std::string_view targetView(reinterpret_cast<const char*>(targetName.data()),
                                    targetName.size());
  std::error_code ec;
  // A bare file name has an empty parent path, which means the working directory here.
  fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
                            ec);
  // An error on opening or stepping ends the loop without a message: the clean-up is best effort.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const auto name = it->path().filename().u8string();
    if (!IsOwnTemporaryName(
            std::string_view(reinterpret_cast<const char*>(name.data()), name.size()), targetView))
      continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

}  // namespace paramkey::platform
