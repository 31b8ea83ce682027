// A field of the files: a view of bytes that the tables keep.
#pragma once

#include <string>
#include <string_view>

namespace paramkey::data {

// A field's bytes: a view of bytes that outlive it (kept by the tables, or a literal). Made
// from a temporary string it would dangle at once, so that does not compile.
class Field : public std::string_view {
 public:
  constexpr Field() = default;
  constexpr Field(std::string_view bytes) : std::string_view(bytes) {}  // NOLINT: a view
  constexpr Field(const char* bytes) : std::string_view(bytes) {}       // NOLINT: a literal
  Field(const std::string& bytes) : std::string_view(bytes) {}          // NOLINT: an lvalue
  Field(std::string&&) = delete;
};

}  // namespace paramkey::data
