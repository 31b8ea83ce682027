// The least a batch run must do, as a program of its own: remove the old output, read both
// inputs, write as many bytes as paramkey writes through the same flushed, renamed write.
// core_bench starts it beside `paramkey --batch` and compares the two processes.
// read_write_baseline <folder with param.dat and param.inf> <bytes to write>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path root = argv[1];
  const std::string bytes(std::strtoul(argv[2], nullptr, 10), 'x');
  const std::filesystem::path target = root / "parameter_tmp.pro";
  paramkey::platform::RemoveIfExists(target);
  const size_t read = paramkey::platform::ReadOrCreateEmpty(root / "param.dat").size() +
                      paramkey::platform::ReadOrCreateEmpty(root / "param.inf").size();
  paramkey::platform::WriteFileAtomically(target, bytes);
  return read > 0 ? 0 : 1;
}
