// Platform layer: the one error type for the user's mistakes, and file access.
#pragma once

#include <stdexcept>
#include <string>

namespace paramkey {

// A problem the user can mend: bad input, a file that cannot be written. The message is
// German, UTF-8, and names the file, the line or the parameter and what to do. Caught only
// in app/ and in the window that started the action.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace paramkey
