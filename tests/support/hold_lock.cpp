// A second process for the lock tests: takes paramkey's lock on a folder, runs the command
// after it while holding the lock, and exits with the command's exit code (99 when the lock
// could not be taken, 98 when the command could not be started). The command's output goes
// straight through.
//   hold_lock FOLDER PROGRAM [ARGUMENTS...]
#include <cstdio>
#include <string>
#include <vector>

#include "platform/directory_lock.h"

#ifdef _WIN32
#include <process.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  paramkey::platform::DirectoryLock lock;
  if (!lock.Acquire(argv[1]) || !lock.Held()) {
    std::fprintf(stderr, "hold_lock: no lock on the folder\n");
    return 99;
  }
  // _wspawnv passes the arguments as they stand: quote those with blanks.
  std::vector<std::wstring> quoted;
  for (int i = 2; i < argc; ++i)
    quoted.push_back(std::wcschr(argv[i], L' ') ? L"\"" + std::wstring(argv[i]) + L"\"" : argv[i]);
  std::vector<const wchar_t*> args;
  for (const auto& a : quoted) args.push_back(a.c_str());
  args.push_back(nullptr);
  const intptr_t code = _wspawnv(_P_WAIT, argv[2], args.data());
  return code < 0 ? 98 : static_cast<int>(code);
}

#else
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  paramkey::platform::DirectoryLock lock;
  if (!lock.Acquire(argv[1]) || !lock.Held()) {
    std::fprintf(stderr, "hold_lock: no lock on the folder\n");
    return 99;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv(argv[2], argv + 2);
    ::_exit(98);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 98;
  return WEXITSTATUS(status);
}
#endif
