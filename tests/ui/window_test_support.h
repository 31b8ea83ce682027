// A run of the four windows against the recording toolkit, in a fresh working directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/param_tables.h"
#include "recording_toolkit.h"
#include "test_support.h"
#include "ui/windows_app.h"

namespace paramkey::ui::testing {

using test::ReadBytes;
using test::WriteBytes;

class WindowRun {
 public:
  // Copies the two fixture files into a new working directory, with `stale` as the mapkey
  // file an earlier run left there, and makes the run; an empty listing name leaves
  // param.inf missing.
  WindowRun(const std::string& definitionFixture, const std::string& listingFixture,
            const std::optional<std::string>& stale = std::nullopt);
  ~WindowRun();

  void Start() { app_->Start(); }
  RecordingWindow& W(const std::string& name) { return toolkit.WindowNamed(name); }
  std::filesystem::path Output() const { return dir_ / "parameter_tmp.pro"; }
  const std::filesystem::path& Dir() const { return dir_; }
  // Log lines that start with `prefix`, in order.
  std::vector<std::string> LogOf(const std::string& prefix) const;

  RecordingToolkit toolkit;
  data::ParamTables tables;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<session::Run> run_;
  std::unique_ptr<WindowsApp> app_;
};

}  // namespace paramkey::ui::testing
