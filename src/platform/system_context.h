// What the system says about the one who runs paramkey: the login name and the computer's
// name, in UTF-8 (empty where the system names none). Asked once at start-up for the values
// the site fills in, and for the counter's log.
#pragma once

#include <string>

namespace paramkey::platform {

std::string LoginName();
std::string ComputerName();

}  // namespace paramkey::platform
