// Where the program itself lies, found from the running program file.
#pragma once

#include <filesystem>

namespace paramkey::platform {

// The folder that holds the running program file; a UserError when the system cannot say.
std::filesystem::path ProgramDirectory();

}  // namespace paramkey::platform
