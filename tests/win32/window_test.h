// What the tests of the real Win32 windows share: a fresh working folder per test with the
// fixture files it names, the toolkit and the windows started on it, and a window's text.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/param_tables.h"
#include "session/session.h"
#include "test_support.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"

namespace paramkey::ui::win32 {

inline std::wstring TextOf(HWND hwnd) {
  std::wstring buf(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  buf.resize(static_cast<size_t>(GetWindowTextW(hwnd, buf.data(), static_cast<int>(buf.size()))));
  return buf;
}

class WindowTest : public ::testing::Test {
 protected:
  // A fresh folder named after the test (below `under` in the work folder) with the fixture
  // `listing` as its param.inf and the fixture `definitions` as the definition file. Skips
  // the test without an X display.
  void UseFiles(const std::string& definitions, const std::string& listing,
                const std::filesystem::path& under = {}) {
    if (!GetEnvironmentVariableW(L"DISPLAY", nullptr, 0))
      GTEST_SKIP() << "no X display for Wine (scripts/test-windows starts Xvfb)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(PARAMKEY_WORK_DIR) / under / info->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::copy_file(test::Fixture(listing), dir_ / "param.inf");
    paths_.definitionFile = test::Fixture(definitions);
    paths_.workingDirectory = dir_;
  }
  // The toolkit and the windows on those files, started.
  void Start() {
    int argc = 1;
    char name[] = "paramkey";
    char* argv[] = {name, nullptr};
    toolkit_ = CreateToolkit(argc, argv, u"paramkey");
    ASSERT_TRUE(toolkit_);
    run_ = std::make_unique<session::Run>(paths_);
    app_ = std::make_unique<WindowsApp>(*toolkit_, tables_, *run_);
    app_->Start();
  }
  void TearDown() override {
    app_.reset();
    toolkit_.reset();
    run_.reset();
  }

  std::filesystem::path dir_;
  session::Paths paths_;
  data::ParamTables tables_;
  std::unique_ptr<session::Run> run_;
  std::unique_ptr<Toolkit> toolkit_;
  std::unique_ptr<WindowsApp> app_;
};

}  // namespace paramkey::ui::win32
