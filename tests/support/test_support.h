// Helpers shared by every test program: fixture paths, whole-file bytes, a scratch directory,
// and the message of an expected UserError.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "error/user_error.h"
#include "text/code_page.h"

namespace paramkey::test {
namespace fs = std::filesystem;

inline fs::path Fixture(std::string_view name) {
  return fs::path(PARAMKEY_FIXTURES) / name;
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out) << "cannot write " << path;
}

// A fresh directory that is removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = fs::temp_directory_path() / ("paramkey-test-" + std::to_string(random()));
      if (fs::create_directory(path_)) return;
    }
    throw std::runtime_error("no scratch directory");
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& Path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }

  // The names of the files directly inside, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

// The message of the UserError that `f` throws; a test failure when it throws none.
template <class F>
std::string UserErrorMessage(F&& f) {
  try {
    f();
  } catch (const error::UserError& e) {
    return e.what();
  }
  ADD_FAILURE() << "expected a UserError";
  return {};
}

// Names the instances of a TEST_P suite after the `name` field of their table row.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

inline std::u16string U16(std::string_view utf8) {
  return text::FromUtf8(utf8);
}

// The bytes a file holds for `utf8` in the active code page (Windows-1252 in the tests), so
// that a test can write "Größe" for the four bytes of the file.
inline std::string Bytes(std::string_view utf8) {
  const auto bytes = text::Encode(text::FromUtf8(utf8));
  EXPECT_TRUE(bytes) << "not in the code page: " << utf8;
  return bytes ? *bytes : std::string();
}

}  // namespace paramkey::test
