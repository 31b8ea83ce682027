// What the process needs before main() can work alike on every system, and the way it says
// an error. CMake picks the one file that defines both: windows_process.cpp or
// posix_process.cpp.
#pragma once

#include <string>

namespace paramkey::app {

// On Windows the console, the system code page and argc/argv as UTF-8 (windows_process.h);
// elsewhere a file-size limit that makes a write fail instead of killing the process.
void PrepareProcess(int& argc, char**& argv);

// Writes an error line to stderr; on a Windows console wide, so umlauts show whatever its
// code page; UTF-8 into a file or pipe.
void WriteError(const std::string& utf8Line);

}  // namespace paramkey::app
