#include <csignal>
#include <cstdio>

#include "app/process.h"

namespace paramkey::app {

void PrepareProcess(int& /*argc*/, char**& /*argv*/) {
  // Past a file-size limit a write then fails with EFBIG and is cleaned up like any other
  // failed write, instead of the signal killing us with the temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
}

void WriteError(const std::string& utf8Line) {
  std::fputs(utf8Line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace paramkey::app
