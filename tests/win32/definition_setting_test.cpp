// The setting Definitionsdatei under HKLM\SOFTWARE\paramkey, in the registry of the Wine
// prefix: which definition file a run without -d reads, and the messages when the setting or
// the file it names cannot be used. The value is removed again after every test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "data/param_tables.h"
#include "platform/definition_setting.h"
#include "platform/program_directory.h"
#include "session/session.h"
#include "test_support.h"

namespace paramkey {
namespace {
namespace fs = std::filesystem;
using session::DefinitionSource;
using test::TempDir;
using ::testing::AllOf;
using ::testing::HasSubstr;

constexpr wchar_t kKey[] = L"SOFTWARE\\paramkey";
constexpr wchar_t kPolicyKey[] = L"SOFTWARE\\Policies\\paramkey";
constexpr wchar_t kValue[] = L"Definitionsdatei";

// Each test starts with Definitionsdatei absent from both keys, whose handles stay open for the
// setters. A value already there is deleted, not put back.
class DefinitionSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [name, key] : {std::pair{kKey, &key_}, std::pair{kPolicyKey, &policy_}}) {
      // Creates the key or opens the existing one. KEY_WOW64_64KEY picks the 64-bit registry view,
      // so a 32-bit build is not redirected to another branch. If this fails, the assertion ends
      // SetUp and the test body does not run.
      ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, name, 0, nullptr, 0,
                                KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, key, nullptr),
                ERROR_SUCCESS);
      // The result is ignored because the value is normally missing; one left by an aborted run
      // must not decide a test.
      RegDeleteValueW(*key, kValue);
    }
  }
  // Runs after a failed test too. The value is deleted while its handle is still open; the keys
  // themselves stay.
  void TearDown() override {
    for (HKEY key : {key_, policy_}) {
      RegDeleteValueW(key, kValue);
      RegCloseKey(key);
    }
  }
  // Registry text is sized in bytes with its terminator: cad\param.dat has 13 characters, so (13 +
  // 1) * 2 = 28 bytes. An empty text still writes 2 bytes, which leaves a value that exists but
  // holds no path.
  void SetPolicy(const std::wstring& text) {
    ASSERT_EQ(
        RegSetValueExW(policy_, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
  }
  void Set(DWORD type, const std::wstring& text) {
    ASSERT_EQ(RegSetValueExW(key_, kValue, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  // Takes a wide literal as well, through its conversion to a path, and stores it as REG_SZ.
  void Set(const fs::path& file) { Set(REG_SZ, file.wstring()); }

  HKEY key_ = nullptr;
  HKEY policy_ = nullptr;  // what Group Policy writes
  TempDir work_;
};

TEST_F(DefinitionSetting, WithoutItTheFileBesideTheProgramIsRead) {
  // The empty second member stands for a run without -d.
  const session::Paths paths = session::LocatePaths({work_.Path(), {}});
  EXPECT_EQ(paths.definitionSource, DefinitionSource::BesideProgram);
  EXPECT_EQ(paths.definitionFile, platform::ProgramDirectory() / "param.dat");
  EXPECT_TRUE(paths.createMissingDefinitions);
}

TEST_F(DefinitionSetting, AnEmptyValueCountsAsNone) {
  Set(REG_SZ, L"");
  EXPECT_EQ(session::LocatePaths({work_.Path(), {}}).definitionSource,
            DefinitionSource::BesideProgram);
}

TEST_F(DefinitionSetting, NamesTheFileThatStartUpReadsAndNeverCreates) {
  const fs::path site = work_ / "site.dat";
  // LoadForEditing needs a real file here; MainCount() above 0 then shows that main parameters
  // were loaded.
  fs::copy_file(test::Fixture("mapkey_example1.dat"), site);
  Set(site);
  const session::Paths paths = session::LocatePaths({work_.Path(), {}});
  EXPECT_EQ(paths.definitionSource, DefinitionSource::Setting);
  EXPECT_EQ(paths.definitionFile, site);
  EXPECT_FALSE(paths.createMissingDefinitions);
  data::ParamTables tables;
  session::LoadForEditing(tables, paths);
  EXPECT_GT(tables.MainCount(), 0);
}

TEST_F(DefinitionSetting, CommandLineWinsOverTheSetting) {
  Set(work_ / "site.dat");
  const fs::path named = test::Fixture("mapkey_example1.dat");
  const session::Paths paths = session::LocatePaths({work_.Path(), named});
  EXPECT_EQ(paths.definitionSource, DefinitionSource::CommandLine);
  EXPECT_EQ(paths.definitionFile, named);
}

TEST_F(DefinitionSetting, ExpandsVariablesOfAnExpandableValue) {
  // Set in this process, whose environment the expansion uses: %PARAMKEY_TEST_SHARE%\site.dat
  // becomes site.dat in the work directory. That file need not exist for its path to be returned.
  SetEnvironmentVariableW(L"PARAMKEY_TEST_SHARE", work_.Path().wstring().c_str());
  Set(REG_EXPAND_SZ, L"%PARAMKEY_TEST_SHARE%\\site.dat");
  EXPECT_EQ(session::LocatePaths({work_.Path(), {}}).definitionFile, work_ / "site.dat");
}

// The share is down, or the path has a typo: nothing is created there, and the message says
// where the path came from.
TEST_F(DefinitionSetting, AFileThatCannotBeReachedNamesFileAndSetting) {
  // Folder and file are both missing. LocatePaths still returns the path, and the error comes only
  // from the calls that need the file.
  const fs::path missing = work_ / "fehlt" / "param.dat";
  Set(missing);
  const session::Paths paths = session::LocatePaths({work_.Path(), {}});
  data::ParamTables tables;
  const std::string message =
      test::UserErrorMessage([&] { session::LoadForEditing(tables, paths); });
  EXPECT_THAT(message, AllOf(HasSubstr("Die Definitionsdatei „" + error::DisplayPath(missing) +
                                       "“ ist nicht erreichbar"),
                             HasSubstr("Einstellung Definitionsdatei unter "
                                       "HKLM\\SOFTWARE\\paramkey")));
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_THAT(test::UserErrorMessage([&] { session::CheckNamedDefinitionFile(paths); }),
              HasSubstr("ist nicht erreichbar"));
}

TEST_F(DefinitionSetting, AValueThatCannotBeUsedIsAMessageAboutTheSetting) {
  struct Case {
    const char* name;
    DWORD type;
    std::wstring value;
    const char* says;
  };
  const DWORD number = 7;
  // The second path starts at a root but names no drive, so it still depends on the current one.
  // Each round overwrites the value of the round before.
  for (const Case& c :
       {Case{"relative", REG_SZ, L"cad\\param.dat", "keinen vollständigen Pfad"},
        Case{"root-relative", REG_SZ, L"\\cad\\param.dat", "keinen vollständigen Pfad"},
        Case{"a number", REG_DWORD, L"", "ist kein Text"}}) {
    SCOPED_TRACE(c.name);
    // Set writes text only, so the number is written here with its own 4 bytes and the case's
    // empty string stays unused.
    if (c.type == REG_DWORD)
      ASSERT_EQ(RegSetValueExW(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                               sizeof number),
                ERROR_SUCCESS);
    else
      Set(c.type, c.value);
    // Unlike a missing file, an unusable value already fails in LocatePaths.
    const std::string message = test::UserErrorMessage([&] {
      session::LocatePaths({work_.Path(), {}});
    });
    EXPECT_THAT(message, AllOf(HasSubstr("Die Einstellung Definitionsdatei unter "
                                         "HKLM\\SOFTWARE\\paramkey"),
                               HasSubstr(c.says)));
  }
}

// Group Policy's value wins over the machine's; an empty one counts as none, and the messages
// name the key the value came from.
TEST_F(DefinitionSetting, ThePolicyWinsAndIsNamed) {
  const fs::path site = work_ / "site.dat";
  const fs::path policy = work_ / "richtlinie.dat";
  // Neither file is created, so CheckNamedDefinitionFile fails and its message shows which key was
  // used.
  Set(site);
  SetPolicy(policy.wstring());
  session::Paths paths = session::LocatePaths({work_.Path(), {}});
  EXPECT_EQ(paths.definitionSource, DefinitionSource::Setting);
  EXPECT_EQ(paths.definitionFile, policy);
  EXPECT_THAT(test::UserErrorMessage([&] { session::CheckNamedDefinitionFile(paths); }),
              HasSubstr("Einstellung Definitionsdatei unter HKLM\\SOFTWARE\\Policies\\paramkey"));
  EXPECT_THAT(session::DefaultDefinitionFileText(),
              HasSubstr("aus der Einstellung Definitionsdatei unter "
                        "HKLM\\SOFTWARE\\Policies\\paramkey"));
  // The machine's key still holds a full path, yet an unusable policy is reported rather than
  // passed over.
  SetPolicy(L"cad\\param.dat");
  EXPECT_THAT(test::UserErrorMessage([&] {
                session::LocatePaths({work_.Path(), {}});
              }),
              HasSubstr("Die Einstellung Definitionsdatei unter HKLM\\SOFTWARE\\Policies\\paramkey "
                        "nennt"));
  // The policy value now exists but is empty, so the machine's site.dat, set above, applies again.
  SetPolicy(L"");
  paths = session::LocatePaths({work_.Path(), {}});
  EXPECT_EQ(paths.definitionFile, site);
  EXPECT_THAT(test::UserErrorMessage([&] { session::CheckNamedDefinitionFile(paths); }),
              HasSubstr("Einstellung Definitionsdatei unter HKLM\\SOFTWARE\\paramkey eingetragen"));
}

// The help names the file a run without -d reads.
TEST_F(DefinitionSetting, TheHelpTextNamesTheFile) {
  EXPECT_THAT(session::DefaultDefinitionFileText(),
              HasSubstr("param.dat im Ordner des Programms, wenn die Einstellung"));
  // The whole text is compared, quotation marks included, so the path must come out exactly as
  // set.
  Set(L"\\\\server\\cad\\param.dat");
  EXPECT_EQ(session::DefaultDefinitionFileText(),
            "„\\\\server\\cad\\param.dat“ aus der Einstellung Definitionsdatei unter "
            "HKLM\\SOFTWARE\\paramkey");
}

}  // namespace
}  // namespace paramkey
