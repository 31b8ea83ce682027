// What the system says about the one who runs paramkey: the login name and the computer's
// name, in UTF-8 (empty where the system names none), and the local time. Asked once at
// start-up for the values the site fills in, and for the counter's log.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace paramkey::platform {

std::string LoginName();
std::string ComputerName();
// The local time now, for today's date in a template and the time in the counter's log.
std::tm LocalNow();
// A path's bytes in UTF-8, as the system names it.
std::string PathUtf8(const std::filesystem::path& path);

}  // namespace paramkey::platform
