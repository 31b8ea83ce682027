// SHA-256 of a file's bytes, for `paramkey --info`: support compares the definition file a
// seat reads with the one published, by its digest.
#pragma once

#include <string>
#include <string_view>

namespace paramkey::text {

// The digest as 64 lower-case hex digits (FIPS 180-4).
std::string Sha256Hex(std::string_view bytes);

}  // namespace paramkey::text
