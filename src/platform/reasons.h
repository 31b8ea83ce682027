// The system's reason for a failure, as messages give it: in German for the common ones (no
// space, quota, permission, read-only, missing, a directory, too large, busy, I/O error), in
// the system's own words for the rest.
#pragma once

#include <string>
#include <system_error>

namespace paramkey::platform {

std::string Reason(const std::error_code& ec);
std::string Reason(int err);  // an errno value

}  // namespace paramkey::platform
