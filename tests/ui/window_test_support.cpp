#include "window_test_support.h"

#include <atomic>
#include <fstream>
#include <sstream>

namespace paramkey::ui::testing {
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

WindowRun::WindowRun(const std::string& definitionFixture, const std::string& listingFixture) {
  static std::atomic<int> serial{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = fs::temp_directory_path() / ("paramkey-ui-" + std::string(info ? info->name() : "run") +
                                      "-" + std::to_string(serial++));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  const fs::path fixtures = PARAMKEY_FIXTURES;
  fs::copy_file(fixtures / definitionFixture, dir_ / "param.dat");
  if (!listingFixture.empty()) fs::copy_file(fixtures / listingFixture, dir_ / "param.inf");
  StartupPaths paths{dir_ / "param.dat", dir_, true};
  app_ = std::make_unique<WindowsApp>(toolkit, tables, paths);
}

WindowRun::~WindowRun() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::vector<std::string> WindowRun::LogOf(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& line : toolkit.log())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace paramkey::ui::testing
