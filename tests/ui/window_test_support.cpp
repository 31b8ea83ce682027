/*
 * Sets up and tears down what a window test runs on: the constructor fills a fresh directory
 * before it builds the session and then the application on top, and the destructor undoes this in
 * reverse.
 */
#include "window_test_support.h"

#include <atomic>
#include <random>

namespace paramkey::ui::testing {
namespace fs = std::filesystem;

WindowRun::WindowRun(const std::string& definitionFixture, const std::string& listingFixture,
                     const std::optional<std::string>& stale) {
  // Counts across the whole process, so two runs made in one test, under the same test name,
  // differ in this part.
  static std::atomic<int> serial{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process's own number too: other test programs, of this tree or another, run the
  // same tests at the same time.
  dir_ = fs::temp_directory_path() /
         ("paramkey-ui-" + std::string(info ? info->name() : "run") + "-" +
          std::to_string(std::random_device{}()) + "-" + std::to_string(serial++));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  fs::copy_file(test::Fixture(definitionFixture), dir_ / "param.dat");
  if (!listingFixture.empty()) fs::copy_file(test::Fixture(listingFixture), dir_ / "param.inf");
  if (stale) WriteBytes(Output(), *stale);
  run_ = std::make_unique<session::Run>(session::Paths{dir_ / "param.dat", dir_, true});
  app_ = std::make_unique<WindowsApp>(toolkit, tables, *run_);
}

WindowRun::~WindowRun() {
  // The application was built on *run_, so it goes first.
  app_.reset();
  run_.reset();
  std::error_code ec;
  // With an error code, a failed removal does not throw out of the destructor.
  fs::remove_all(dir_, ec);
}

std::vector<std::string> WindowRun::LogOf(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& line : toolkit.Log())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace paramkey::ui::testing
