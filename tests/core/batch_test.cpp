// Runs the built program in batch mode on fixture files, as the CAD macro or a script would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/system_context.h"
#include "rules/site_context.h"
#include "test_support.h"

namespace paramkey {
namespace {
namespace fs = std::filesystem;
using test::Fixture;
using test::ReadBytes;
using test::TempDir;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

struct Result {
  int exitCode = -1;
  std::string out, err;
};

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// Runs `command` with sh in `directory`; stdout and stderr go to files outside it, so that
// the directory holds only what the program left there.
Result RunShell(const fs::path& directory, const std::string& command) {
  TempDir capture;
  const std::string line = "cd " + Quoted(directory.string()) + " && " + command + " >" +
                           Quoted((capture / "out").string()) + " 2>" +
                           Quoted((capture / "err").string());
  const int status = std::system(line.c_str());
  Result r;
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadBytes(capture / "out");
  r.err = ReadBytes(capture / "err");
  return r;
}

Result RunParamkey(const fs::path& directory, const std::string& arguments,
                   const std::string& program = PARAMKEY_EXE) {
  return RunShell(directory, "exec " + Quoted(program) + " " + arguments);
}

std::string Definitions(const char* fixture) {
  return "-d " + Quoted(Fixture(fixture).string());
}

// For the tests whose point is a folder that its user may not write or read: root may do
// both everywhere, so as root they run the program as the user nobody. Nobody may not reach
// the build or the fixtures (a clone in root's home or under mktemp -d), so what it runs and
// reads is copied into a folder of its own that anyone may enter. Not as root: the programs
// and fixtures as they stand, run by the user who runs the tests.
class OtherUser {
 public:
  OtherUser() {
    if (geteuid() != 0) return;
    fs::permissions(stage_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    for (const char* program : {PARAMKEY_EXE, PARAMKEY_HOLD_LOCK})
      fs::copy_file(program, stage_.Path() / fs::path(program).filename());
    prefix_ = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }

  // Empty when the other user can reach and run the copied program; else why not, for a
  // skip. Asked through a shell of that user's: setpriv itself may start a program that the
  // user could not start.
  std::string Unusable() const {
    if (prefix_.empty()) return {};
    TempDir capture;
    const Result r = RunShell(capture.Path(), "exec " + prefix_ + "/bin/sh -c " +
                                                  Quoted("exec " + Program() + " --version"));
    if (r.exitCode == 0) return {};
    return "the user nobody cannot run paramkey copied to " + stage_.Path().string() + " (" +
           r.err.substr(0, r.err.find('\n')) +
           "); the temporary folder must be one that anyone may enter";
  }

  // The command line that runs `program` (PARAMKEY_EXE or PARAMKEY_HOLD_LOCK) as this user.
  std::string Run(const char* program) const { return prefix_ + Quoted(Copy(program)); }
  std::string Program() const { return Copy(PARAMKEY_EXE); }
  // -d with a fixture this user can read.
  std::string Definitions(const char* fixture) const {
    if (prefix_.empty()) return paramkey::Definitions(fixture);
    const fs::path copy = stage_.Path() / fs::path(fixture).filename();
    if (!fs::exists(copy)) fs::copy_file(Fixture(fixture), copy);
    return "-d " + Quoted(copy.string());
  }

 private:
  std::string Copy(const char* program) const {
    return prefix_.empty() ? program : (stage_.Path() / fs::path(program).filename()).string();
  }

  TempDir stage_;
  std::string prefix_;
};

struct OutputRow {
  const char* name;
  const char* definitions;
  const char* listing;
  const char* expected;
};

class BatchOutput : public ::testing::TestWithParam<OutputRow> {};

TEST_P(BatchOutput, WritesTheExpectedFileInTheWorkingDirectory) {
  TempDir work;
  fs::copy_file(Fixture(GetParam().listing), work / "param.inf");
  const Result r = RunParamkey(work.Path(), "--batch " + Definitions(GetParam().definitions));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), ReadBytes(Fixture(GetParam().expected)));
  EXPECT_THAT(work.Names(), ElementsAre("param.inf", "parameter_tmp.pro"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchOutput,
    ::testing::Values(
        OutputRow{"FourEntriesOfAllGroups", "mapkey_example1.dat", "mapkey_example1.inf",
                  "mapkey_example1.pro"},
        OutputRow{"FiveDesignatedOfSix", "mapkey_example2.dat", "mapkey_example2.inf",
                  "mapkey_example2.pro"},
        OutputRow{"NothingListedNothingDefined", "empty_file", "empty_file", "mapkey_empty.pro"},
        OutputRow{"ExampleListingWithExampleDefinitions", "definitions_example.dat",
                  "listing_example.inf", "examples_merged.pro"},
        OutputRow{"LfOnlyFilesGiveTheSameFile", "definitions_example_lf.dat",
                  "listing_example_lf.inf", "examples_merged.pro"},
        OutputRow{"EveryWritableByteOfTheInputsComesBackUnchanged", "all_bytes.dat",
                  "all_bytes.inf", "all_bytes.pro"},
        OutputRow{"CrOnlyFilesGiveTheSameFile", "definitions_example_cr.dat",
                  "listing_example_cr.inf", "examples_merged.pro"},
        OutputRow{"NamesListedTwiceOrDefinedTwiceAreWrittenOnce", "duplicates.dat",
                  "duplicates.inf", "duplicates.pro"},
        // The model's 1.5, never the default of the name's second definition.
        OutputRow{"ANameInBothSectionsKeepsTheListedValue", "defined_twice/both_sections.dat",
                  "defined_twice/param.inf", "defined_twice/masse.pro"},
        OutputRow{"ANameTwiceInTheMainSectionKeepsTheListedValue",
                  "defined_twice/twice_in_main.dat", "defined_twice/param.inf",
                  "defined_twice/masse.pro"}),
    test::RowName());

// The site's rules guide the designer; --batch writes what it writes without them, byte for
// byte, also where the listing's values break every rule and where a rule line is faulty.
struct RulesRow {
  const char* name;
  const char* definitions;  // under fixtures/check, with a "[Regeln]" section
  const char* listing;      // under fixtures/check
};

class BatchWithRules : public ::testing::TestWithParam<RulesRow> {};

TEST_P(BatchWithRules, WritesTheSameBytesAsWithoutThem) {
  const std::string withRules = ReadBytes(Fixture("check") / GetParam().definitions);
  const size_t marker = withRules.find("[Regeln]");
  ASSERT_NE(marker, std::string::npos);
  std::string outputs[2];
  for (int without = 0; without < 2; ++without) {
    TempDir work;
    fs::copy_file(Fixture("check") / GetParam().listing, work / "param.inf");
    test::WriteBytes(work / "defs.dat", without ? withRules.substr(0, marker) : withRules);
    const Result r = RunParamkey(work.Path(), "--batch -d defs.dat");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, IsEmpty());
    outputs[without] = ReadBytes(work / "parameter_tmp.pro");
  }
  EXPECT_FALSE(outputs[0].empty());
  EXPECT_EQ(outputs[0], outputs[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchWithRules,
    ::testing::Values(
        RulesRow{"ValuesThatBreakEveryKind", "rules_model.dat", "rules_model/param.inf"},
        RulesRow{"RuleLinesStartUpLeavesOut", "rules_lines.dat", "model/param.inf"},
        RulesRow{"RangesThatCannotAct", "rules_range.dat", "model/param.inf"},
        RulesRow{"ConditionsAndLocks", "rules_conditions.dat", "rules_conditions/param.inf"}),
    test::RowName());

TEST(Batch, DirectoryOptionPointsAtTheWorkingDirectory) {
  TempDir work, elsewhere;
  fs::copy_file(Fixture("mapkey_example1.inf"), work / "param.inf");
  const Result r = RunParamkey(elsewhere.Path(), "--batch -C " + Quoted(work.Path().string()) +
                                                     " " + Definitions("mapkey_example1.dat"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), ReadBytes(Fixture("mapkey_example1.pro")));
  EXPECT_TRUE(elsewhere.Names().empty());
}

// Without -d the definitions come from beside the program, never from the working directory.
TEST(Batch, DefaultDefinitionFileLiesBesideTheProgram) {
  TempDir bin, work;
  fs::copy_file(PARAMKEY_EXE, bin / "paramkey");
  fs::copy_file(Fixture("mapkey_example1.dat"), bin / "param.dat");
  fs::copy_file(Fixture("mapkey_example1.inf"), work / "param.inf");
  fs::copy_file(Fixture("definitions_blank_line.dat"), work / "param.dat");  // a decoy
  const Result r = RunParamkey(work.Path(), "--batch", (bin / "paramkey").string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), ReadBytes(Fixture("mapkey_example1.pro")));
}

TEST(Batch, MissingDefaultDefinitionFileIsCreatedEmptyBesideTheProgram) {
  TempDir bin, work;
  fs::copy_file(PARAMKEY_EXE, bin / "paramkey");
  const Result r = RunParamkey(work.Path(), "--batch", (bin / "paramkey").string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bin.Names(), ElementsAre("param.dat", "paramkey"));
  EXPECT_EQ(fs::file_size(bin / "param.dat"), 0u);
  EXPECT_THAT(work.Names(), ElementsAre("param.inf", "parameter_tmp.pro"));
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), ReadBytes(Fixture("mapkey_empty.pro")));
}

struct ErrorRow {
  const char* name;
  std::string arguments;  // after --batch; WORK stands for the working directory
  std::string listing;    // written as param.inf
  std::vector<std::string> message;
  std::vector<std::string> left;  // what the working directory holds afterwards
};

class BatchError : public ::testing::TestWithParam<ErrorRow> {};

// Exit code 1, a German message on stderr, the stale file gone and nothing written.
TEST_P(BatchError, ExitsWithOneAndWritesNothing) {
  TempDir work;
  test::WriteBytes(work / "parameter_tmp.pro", "mapkey _form altes Modell\r\n");
  test::WriteBytes(work / "param.inf", GetParam().listing);
  std::string arguments = GetParam().arguments;
  if (const size_t at = arguments.find("WORK"); at != std::string::npos)
    arguments.replace(at, 4, work.Path().string());
  const Result r = RunParamkey(work.Path(), "--batch " + arguments);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, StartsWith("paramkey: "));
  for (const std::string& part : GetParam().message) EXPECT_THAT(r.err, HasSubstr(part));
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_EQ(work.Names(), GetParam().left);
}

const std::string kHead = "Liste\r\n----\r\nName Typ Wert\r\n----\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, BatchError,
    ::testing::Values(ErrorRow{"BadDefinitionLine",
                               Definitions("definitions_blank_line.dat"),
                               kHead + "BENENNUNG STRING \"x\"\r\n",
                               {"Fehler in der Definitionsdatei „" +
                                    Fixture("definitions_blank_line.dat").string() + "“",
                                "Zeile 3", "nur Leerzeichen"},
                               {"param.inf"}},
                      ErrorRow{"NamedDefinitionFileMissing",
                               "-d WORK/tippfehler.dat",
                               kHead,
                               {"Die Definitionsdatei „", "tippfehler.dat“ gibt es nicht"},
                               {"param.inf"}},
                      ErrorRow{"ValueThatWouldRunACommand",
                               Definitions("empty_file"),
                               kHead + "NOTIZ STRING \"#DONE\"\r\n",
                               {"Der Wert des Parameters „NOTIZ“ beginnt mit „#“"},
                               {"param.inf"}},
                      ErrorRow{"SemicolonInAValue",
                               Definitions("empty_file"),
                               kHead + "NOTIZ STRING \"a;b\"\r\n",
                               {"Der Wert des Parameters „NOTIZ“ enthält ein Semikolon"},
                               {"param.inf"}}),
    test::RowName());

TEST(Batch, MissingWorkingDirectoryIsAnError) {
  TempDir here;
  const Result r = RunParamkey(here.Path(), "--batch -C " + Quoted((here / "fehlt").string()));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(
      r.err, HasSubstr("Das Arbeitsverzeichnis „" + (here / "fehlt").string() + "“ gibt es nicht"));
  EXPECT_TRUE(here.Names().empty());
}

TEST(Batch, DeletedCurrentDirectoryIsAnError) {
  TempDir here;
  fs::create_directory(here / "weg");
  const Result r = RunShell(here.Path(), "cd weg && rmdir ../weg && exec " + Quoted(PARAMKEY_EXE) +
                                             " --batch " + Definitions("empty_file"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("Das aktuelle Arbeitsverzeichnis kann nicht ermittelt werden"));
}

TEST(Batch, StaleFileThatCannotBeRemovedIsAnError) {
  TempDir work;
  fs::create_directories(work / "parameter_tmp.pro" / "inhalt");
  const Result r = RunParamkey(work.Path(), "--batch " + Definitions("empty_file"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("parameter_tmp.pro“ kann nicht gelöscht werden"));
}

// A folder that may not be written keeps the stale file: where the file itself can be
// written, it is emptied (an empty macro plays back nothing), and the message says so and
// why. A link planted under the name never empties the file it points to.
TEST(Batch, StaleFileInAFolderThatCannotBeWrittenIsEmptied) {
  TempDir work, elsewhere;
  fs::copy_file(Fixture("mapkey_example1.inf"), work / "param.inf");
  test::WriteBytes(work / "parameter_tmp.pro", "mapkey _form altes Modell\r\n");
  test::WriteBytes(elsewhere / "wichtig", "wichtig");
  fs::permissions(elsewhere / "wichtig", fs::perms::all);
  fs::permissions(elsewhere.Path(), fs::perms::all);  // nothing but O_NOFOLLOW keeps it whole
  fs::permissions(work / "parameter_tmp.pro", fs::perms::all);
  // As root every folder can be written: run as nobody.
  const OtherUser as;
  if (const std::string why = as.Unusable(); !why.empty()) GTEST_SKIP() << why;
  const auto run = [&] {
    fs::permissions(work.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    if (geteuid() != 0)
      fs::permissions(work.Path(), fs::perms::owner_write, fs::perm_options::remove);
    const Result r = RunShell(work.Path(), "exec " + as.Run(PARAMKEY_EXE) + " --batch " +
                                               as.Definitions("mapkey_example1.dat"));
    fs::permissions(work.Path(), fs::perms::owner_all);
    return r;
  };
  Result r = run();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, AllOf(HasSubstr("parameter_tmp.pro“ kann nicht gelöscht werden: Das "
                                     "Verzeichnis erlaubt Ihnen kein Löschen"),
                           HasSubstr("paramkey hat sie stattdessen geleert")));
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), "");

  fs::remove(work / "parameter_tmp.pro");
  fs::create_symlink(elsewhere / "wichtig", work / "parameter_tmp.pro");
  r = run();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("Sie enthält noch das Makro eines früheren Laufs"));
  EXPECT_EQ(ReadBytes(elsewhere / "wichtig"), "wichtig");
}

TEST(Batch, WriteThatFailsPartWayLeavesNoFileBehind) {
  TempDir work;
  std::string listing = kHead;
  for (int i = 1; i <= 2000; ++i) listing += "P" + std::to_string(i) + " STRING \"Wert\"\r\n";
  test::WriteBytes(work / "param.inf", listing);
  test::WriteBytes(work / "parameter_tmp.pro", "mapkey _form altes Modell\r\n");
  // 16 blocks of 512 bytes, far below the ~150 kB of the mapkey file.
  const Result r = RunShell(work.Path(), "ulimit -f 16; exec " + Quoted(PARAMKEY_EXE) +
                                             " --batch " + Definitions("empty_file"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err,
              AllOf(HasSubstr("parameter_tmp.pro“ kann nicht geschrieben werden"),
                    HasSubstr("Die Datei wäre zu groß"), HasSubstr("Es wurde nichts geschrieben")));
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
}

TEST(Batch, UnwritableWorkingDirectoryIsAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
  TempDir work;
  fs::copy_file(Fixture("mapkey_example1.inf"), work / "param.inf");
  fs::permissions(work.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  const Result r = RunParamkey(work.Path(), "--batch " + Definitions("mapkey_example1.dat"));
  fs::permissions(work.Path(), fs::perms::owner_all);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("parameter_tmp.pro“ kann nicht geschrieben werden"));
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
}

struct UsageRow {
  const char* name;
  std::string arguments;
  int exitCode;
  const char* output;  // on stdout or stderr
};

class CommandLine : public ::testing::TestWithParam<UsageRow> {};

TEST_P(CommandLine, ExitsWithItsCode) {
  TempDir here;
  const Result r = RunParamkey(here.Path(), GetParam().arguments);
  EXPECT_EQ(r.exitCode, GetParam().exitCode);
  EXPECT_THAT(r.out + r.err, HasSubstr(GetParam().output));
  EXPECT_TRUE(here.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(UsageRow{"Help", "--help", 0, "--batch"},
                      UsageRow{"Version", "--version", 0, "paramkey "},
                      UsageRow{"UnknownOption", "--batch --unbekannt", 2, "--unbekannt"},
                      UsageRow{"DirectoryWithoutValue", "--batch -C", 2, "--directory"},
                      UsageRow{"StrayArgument", "--batch param.inf", 2, "param.inf"},
                      UsageRow{"HelpNamesTheCheck", "--help", 0, "--check"},
                      UsageRow{"UnknownFormat", "--check --format xml", 2, "--format"},
                      UsageRow{"FormatWithoutCheck", "--batch --format json", 2, "--check"},
                      UsageRow{"StrictWithoutCheck", "--strict", 2, "--check"},
                      UsageRow{"CheckAndBatchAtOnce", "--check --batch", 2, "--batch"},
                      UsageRow{"EmptyDefinitionFile", "--batch -d ''", 2, "--definitions"},
                      UsageRow{"EmptyDirectory", "--batch -C ''", 2, "--directory"}),
    test::RowName());

struct CheckRow {
  const char* name;
  std::string arguments;  // after --check
  const char* listing;    // copied as param.inf into the working directory, or nullptr
  int exitCode;
  std::vector<std::string> out;  // parts of stdout
};

class Check : public ::testing::TestWithParam<CheckRow> {};

// The check reads and reports on stdout; the working directory, a stale mapkey file in it
// included, stays exactly as it was.
TEST_P(Check, ReportsOnStdoutAndTouchesNothing) {
  TempDir work;
  const std::string stale = "mapkey _form altes Modell\r\n";
  test::WriteBytes(work / "parameter_tmp.pro", stale);
  if (GetParam().listing) fs::copy_file(GetParam().listing, work / "param.inf");
  const Result r = RunParamkey(work.Path(), "--check " + GetParam().arguments);
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.out << r.err;
  EXPECT_THAT(r.err, IsEmpty());
  for (const std::string& part : GetParam().out) EXPECT_THAT(r.out, HasSubstr(part));
  const std::vector<std::string> left =
      GetParam().listing ? std::vector<std::string>{"param.inf", "parameter_tmp.pro"}
                         : std::vector<std::string>{"parameter_tmp.pro"};
  EXPECT_EQ(work.Names(), left);
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), stale);
}

std::string CheckFixture(const char* name) {
  return "-d " + Quoted(Fixture("check").string() + "/" + name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Check,
    ::testing::Values(
        CheckRow{"BundledExampleHasNoError",
                 "-d " + Quoted(PARAMKEY_EXAMPLES "/param.dat"),
                 PARAMKEY_EXAMPLES "/param.inf",
                 0,
                 {"0 Fehler, 0 Warnungen, 1 Hinweis in " PARAMKEY_EXAMPLES
                  "/param.dat und param.inf\n"}},
        CheckRow{"ErrorGivesExitOne",
                 CheckFixture("too_few_bars.dat"),
                 nullptr,
                 1,
                 {"check/too_few_bars.dat:3:27: Fehler: Die Zeile hat 2 Trennstriche",
                  "1 Fehler, 0 Warnungen, 1 Hinweis in "}},
        CheckRow{"WarningsAloneGiveExitZero",
                 CheckFixture("flag.dat"),
                 nullptr,
                 0,
                 {"flag.dat:2:13: Warnung: Das Kennzeichen", "0 Fehler, 6 Warnungen"}},
        CheckRow{"WarningsWithStrictGiveExitOne",
                 CheckFixture("flag.dat") + " --strict",
                 nullptr,
                 1,
                 {"0 Fehler, 6 Warnungen"}},
        CheckRow{"ListingInTheWorkingDirectoryIsReadToo",
                 CheckFixture("listing.dat"),
                 PARAMKEY_FIXTURES "/check/model/param.inf",
                 0,
                 {"param.inf:6:22: Warnung: Der Parameter „MASSE“", "listing.dat und param.inf\n"}},
        CheckRow{"Json",
                 CheckFixture("too_few_bars.dat") + " --format json",
                 nullptr,
                 1,
                 {"{\n  \"format\": \"paramkey-check\",\n  \"formatVersion\": 2,\n",
                  "\"line\": 3, \"column\": 27, \"severity\": \"Fehler\", \"level\": \"error\", "
                  "\"code\": \"PK101\""}}),
    test::RowName());

TEST(Check, DirectoryOptionNamesTheListingAsGiven) {
  TempDir elsewhere;
  const fs::path model = Fixture("check/model");
  const Result r = RunParamkey(
      elsewhere.Path(), "--check " + CheckFixture("listing.dat") + " -C " + Quoted(model.string()));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr(model.string() + "/param.inf:7:1: Warnung: Der Parameter "
                                                "„stueckzahl“"));
  EXPECT_TRUE(elsewhere.Names().empty());
}

TEST(Check, PathsAreShownAsGiven) {
  const Result r = RunParamkey(Fixture("check"), "--check -d blank_line.dat");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.out, StartsWith("blank_line.dat:3:1: Fehler: Die Zeile enthält nur Leerzeichen"));
}

// Unlike start-up, the check creates neither a missing definition file nor a missing listing.
// The check reads as start-up does: a FIFO is refused at once, never waited on.
TEST(Check, AFifoIsRefusedWithoutWaiting) {
  TempDir work;
  const Result r = RunShell(
      work.Path(), "mkfifo defs && exec " + Quoted(PARAMKEY_EXE) + " --check -d defs -C .");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_THAT(r.err, HasSubstr("defs“ ist keine gewöhnliche Datei"));
}

TEST(Check, MissingFilesAreErrorsAndStayMissing) {
  TempDir bin, work;
  fs::copy_file(PARAMKEY_EXE, bin / "paramkey");
  // Exit code 3: the check reached no verdict, unlike a Fehler in a file that was read.
  Result r = RunParamkey(work.Path(), "--check", (bin / "paramkey").string());
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_THAT(r.err, HasSubstr("param.dat“ gibt es nicht"));
  EXPECT_THAT(bin.Names(), ElementsAre("paramkey"));
  r = RunParamkey(work.Path(), "--check " + CheckFixture("flag.dat") + " -C .");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_THAT(r.err, HasSubstr("Die Parameterliste „./param.inf“ gibt es nicht"));
  EXPECT_TRUE(work.Names().empty());
}

// A path that is missing is said in the same words, whatever the mode.
TEST(Check, AMissingPathGivesTheSameWordsInEveryMode) {
  TempDir work;
  for (const char* option : {"-d fehlt.dat", "-C fehlt"}) {
    const Result batch = RunParamkey(work.Path(), std::string("--batch ") + option);
    const Result check = RunParamkey(work.Path(), std::string("--check ") + option);
    EXPECT_EQ(batch.exitCode, 1) << option;
    EXPECT_EQ(check.exitCode, 3) << option;
    EXPECT_THAT(batch.err, HasSubstr("gibt es nicht. Bitte prüfen Sie den angegebenen Pfad."));
    EXPECT_EQ(check.err, batch.err) << option;
  }
}

// On the Debian system param.dat beside the program links to /etc/paramkey/param.dat: every
// message names the file the administrator edits, not the link.
TEST(Check, TheDefaultFileIsNamedWhereTheLinkLeads) {
  TempDir root, work;
  fs::create_directories(root / "lib");
  fs::create_directories(root / "etc");
  fs::copy_file(PARAMKEY_EXE, root / "lib" / "paramkey");
  fs::copy_file(Fixture("check/too_few_bars.dat"), root / "etc" / "param.dat");
  fs::create_symlink("../etc/param.dat", root / "lib" / "param.dat");
  const std::string program = (root / "lib" / "paramkey").string();
  const std::string edited = fs::canonical(root / "etc" / "param.dat").string();
  const Result check = RunParamkey(work.Path(), "--check", program);
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_THAT(check.out, StartsWith(edited + ":3:27: Fehler: Die Zeile hat 2 Trennstriche"));
  const Result batch = RunParamkey(work.Path(), "--batch", program);
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_THAT(batch.err, HasSubstr("„" + edited + "“, Zeile 3"));
  // The help and --info name it too, not "the folder of the program".
  const Result help = RunParamkey(work.Path(), "--help", program);
  EXPECT_THAT(help.out, HasSubstr("„" + edited +
                                  "“, auf die param.dat im Ordner des Programms "
                                  "verweist"));
  const Result info = RunParamkey(work.Path(), "--info", program);
  EXPECT_THAT(info.out, HasSubstr("Definitionsdatei: " + edited +
                                  "\n  Grund:     param.dat im "
                                  "Ordner des Programms ("));
}

// A listing saved as UTF-16 stops start-up with one message, not a control character in
// every other byte; the check gives the same words.
TEST(Batch, Utf16ListingIsOneMessage) {
  TempDir work;
  fs::copy_file(Fixture("check/utf16/param.inf"), work / "param.inf");
  const Result r = RunParamkey(work.Path(), "--batch " + Definitions("check/listing.dat"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, AllOf(HasSubstr("param.inf“ ist in UTF-16 (Little Endian) ohne "
                                     "Byte-Reihenfolge-Marke"),
                           HasSubstr("Bitte speichern Sie die Datei als Windows-1252"),
                           Not(HasSubstr("U+0000"))));
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
  const Result check = RunParamkey(work.Path(), "--check " + Definitions("check/listing.dat"));
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_THAT(check.out, HasSubstr("param.inf: Fehler: Die Parameterliste ist in UTF-16"));
}

// The writer's refusal says where the value came from: here the listing's line.
TEST(Batch, RefusalNamesTheLineOfTheListing) {
  TempDir work;
  fs::copy_file(Fixture("check/refused/param.inf"), work / "param.inf");
  const Result r = RunParamkey(work.Path(), "--batch " + Definitions("check/refused.dat"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err,
              AllOf(HasSubstr("Der Wert des Parameters „BENENNUNG“ enthält ein Semikolon"),
                    HasSubstr("Der Wert stammt aus der Parameterliste param.inf, Zeile 5.")));
  const Result check = RunParamkey(work.Path(), "--check " + Definitions("check/refused.dat"));
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_THAT(check.out, HasSubstr("param.inf:5:28: Fehler: Der Wert des Parameters „BENENNUNG“ "
                                   "enthält ein Semikolon"));
}

const std::string kStale = "mapkey _form altes Modell\r\n";

struct StaleRow {
  const char* name;
  std::string arguments;  // WORK stands for the working directory
  bool inOtherDirectory;  // the run starts elsewhere and names WORK with -C
  bool staleStays;        // only looking was asked for
  int exitCode = 2;
};

class UsageErrorStart : public ::testing::TestWithParam<StaleRow> {};

// The CAD macro plays back whatever file it finds: a start that ends in a usage error must
// not leave an older model's file for it.
TEST_P(UsageErrorStart, RemovesTheStaleFileUnlessOnlyLookingWasAsked) {
  TempDir work, elsewhere;
  test::WriteBytes(work / "parameter_tmp.pro", kStale);
  std::string arguments = GetParam().arguments;
  if (const size_t at = arguments.find("WORK"); at != std::string::npos)
    arguments.replace(at, 4, Quoted(work.Path().string()));
  const Result r =
      RunParamkey(GetParam().inOtherDirectory ? elsewhere.Path() : work.Path(), arguments);
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
  if (GetParam().staleStays)
    EXPECT_THAT(work.Names(), ElementsAre("parameter_tmp.pro"));
  else
    EXPECT_THAT(work.Names(), IsEmpty());
  EXPECT_TRUE(elsewhere.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrorStart,
    ::testing::Values(StaleRow{"UnknownOption", "--batch --unbekannt", false, false},
                      StaleRow{"Windowed", "--unbekannt", false, false},
                      StaleRow{"DirectoryNamedBefore", "-C WORK --unbekannt", true, false},
                      StaleRow{"DirectoryNamedAfter", "--unbekannt --directory=WORK", true, false},
                      StaleRow{"EmptyDefinitionFile", "--batch -d ''", false, false},
                      StaleRow{"WithCheck", "--check --unbekannt", false, true},
                      // An unknown option is a usage error, whatever else is given.
                      StaleRow{"WithVersion", "--version --unbekannt", false, true, 2}),
    test::RowName());

// Without a display the windowed start fails; the old file must still go.
TEST(Batch, WindowedStartWithoutADisplayRemovesTheStaleFile) {
  TempDir work;
  test::WriteBytes(work / "parameter_tmp.pro", kStale);
  const Result r =
      RunShell(work.Path(), "exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                Quoted(PARAMKEY_EXE) + " " + Definitions("empty_file"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("kein Bildschirm"));
  EXPECT_TRUE(work.Names().empty());
}

// A display that is named but not there: a German message and exit 1, not Qt's English
// text and abort(); the old file goes as without a display.
TEST(Batch, WindowedStartWithAnUnreachableDisplayIsAGermanMessage) {
  TempDir work;
  test::WriteBytes(work / "parameter_tmp.pro", kStale);
  const Result r = RunShell(work.Path(),
                            "exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                            "DISPLAY=:9871 " +
                                Quoted(PARAMKEY_EXE) + " " + Definitions("empty_file"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("paramkey: Die Anzeige „:9871“ ist nicht erreichbar"));
  EXPECT_THAT(r.err, Not(HasSubstr("platform plugin")));
  EXPECT_TRUE(work.Names().empty());
}

// The display goes away under the open main window: a German message and exit 1, at once.
TEST(Batch, ADisplayThatGoesAwayUnderAnOpenWindowIsAGermanMessage) {
  TempDir work;
  const std::string display = ":" + std::to_string(300 + getpid() % 500);
  const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
  const Result r = RunShell(
      work.Path(),
      "{ command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || exit 99; "
      "Xvfb " +
          display +
          " -nolisten tcp >/dev/null 2>&1 & x=$!; "
          "for i in $(seq 100); do [ -S " +
          socket +
          " ] && break; sleep 0.1; done; "
          "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" +
          display + " timeout 20 " + Quoted(PARAMKEY_EXE) + " " + Definitions("empty_file") +
          " & p=$!; "
          // Until the main window is on the screen.
          "for i in $(seq 100); do DISPLAY=" +
          display +
          " xwininfo -root -tree 2>/dev/null | grep -q Hauptmen && break; sleep 0.1; done; "
          "kill $x; wait $p; }");
  if (r.exitCode == 99) GTEST_SKIP() << "no Xvfb here";
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_THAT(r.err,
              HasSubstr("paramkey: Die Verbindung zur Anzeige „" + display + "“ ist abgebrochen"));
  EXPECT_THAT(r.err, Not(HasSubstr("X11 connection broke")));
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
}

struct InputRow {
  const char* name;
  std::string setup;      // shell commands run in the working directory first
  std::string arguments;  // after --batch
  std::vector<std::string> message;
};

class HostileInput : public ::testing::TestWithParam<InputRow> {};

// Exit 1 at once, a German message naming the path, the stale file gone, nothing written.
TEST_P(HostileInput, IsRefusedAtOnce) {
  TempDir work;
  test::WriteBytes(work / "parameter_tmp.pro", kStale);
  const Result r =
      RunShell(work.Path(), GetParam().setup + "exec timeout 20 " + Quoted(PARAMKEY_EXE) +
                                " --batch " + GetParam().arguments);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_THAT(r.err, StartsWith("paramkey: "));
  for (const std::string& part : GetParam().message) EXPECT_THAT(r.err, HasSubstr(part));
  for (const std::string& name : work.Names())
    EXPECT_NE(name.rfind("parameter_tmp.pro", 0), 0u) << name;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput,
                         ::testing::Values(InputRow{"FifoAsListing",
                                                    "mkfifo param.inf; ",
                                                    Definitions("empty_file"),
                                                    {"param.inf“ ist keine gewöhnliche Datei"}},
                                           InputRow{"FifoAsDefinitions",
                                                    "mkfifo defs; ",
                                                    "-d defs",
                                                    {"„defs“ ist keine gewöhnliche Datei"}},
                                           InputRow{"EndlessDevice",
                                                    "",
                                                    "-d /dev/zero",
                                                    {"„/dev/zero“ ist keine gewöhnliche Datei"}},
                                           InputRow{"DirectoryAsDefinitions",
                                                    "mkdir defs; ",
                                                    "-d defs",
                                                    {"„defs“ ist keine gewöhnliche Datei"}}),
                         test::RowName());

#if defined(__SANITIZE_ADDRESS__)
#define PARAMKEY_NO_MEMORY_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARAMKEY_NO_MEMORY_LIMIT 1
#endif
#endif

// Under a memory limit: a listing the buffer cannot take ends in a German message, exit 1 and
// no stale file (sparse files: no disk). One that the buffer takes needs no more memory for
// its fields, which view the buffer: it is read, and its value of NUL bytes is refused.
TEST(Batch, InputLargerThanMemoryIsAnErrorNotAnAbort) {
#ifdef PARAMKEY_NO_MEMORY_LIMIT
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
#endif
  struct Case {
    const char* size;
    const char* message;
  };
  for (const Case& c : {Case{"8G", "Bytes zu groß für den verfügbaren Arbeitsspeicher"},
                        Case{"1500M", "„A“ enthält das Steuerzeichen U+0000"}}) {
    TempDir work;
    test::WriteBytes(work / "parameter_tmp.pro", kStale);
    const Result r = RunShell(
        work.Path(), std::string("printf 'L\\n-\\n\\nA STRING x' > param.inf && truncate -s ") +
                         c.size + " param.inf && ulimit -v 2500000 && exec " +
                         Quoted(PARAMKEY_EXE) + " --batch " + Definitions("empty_file"));
    EXPECT_EQ(r.exitCode, 1) << c.size << r.err;
    EXPECT_THAT(r.err, AllOf(StartsWith("paramkey: "), HasSubstr(c.message)));
    EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
  }
}

// A listing that reads but whose mapkey file does not fit: the one handler of every failure
// words it in German, exit 1, no stale file.
TEST(Batch, RunningOutOfMemoryAnywhereIsAGermanMessage) {
#ifdef PARAMKEY_NO_MEMORY_LIMIT
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
#endif
  TempDir work;
  test::WriteBytes(work / "parameter_tmp.pro", kStale);
  const Result r = RunShell(work.Path(),
                            "printf 'L\\n-\\n\\nA STRING ' > param.inf && head -c 300M "
                            "/dev/zero | tr '\\0' x >> param.inf && ulimit -v 800000 && exec " +
                                Quoted(PARAMKEY_EXE) + " --batch " + Definitions("empty_file"));
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_THAT(r.err, StartsWith("paramkey: Der Arbeitsspeicher reicht nicht aus."));
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
}

// Runs paramkey with `arguments` while another process holds the lock on `locked`.
Result RunWhileLocked(const fs::path& directory, const std::string& locked,
                      const std::string& arguments, const OtherUser* as = nullptr) {
  const std::string holdLock = as ? as->Run(PARAMKEY_HOLD_LOCK) : Quoted(PARAMKEY_HOLD_LOCK);
  const std::string program = as ? as->Program() : PARAMKEY_EXE;
  return RunShell(directory,
                  "exec " + holdLock + " " + locked + " " + Quoted(program) + " " + arguments);
}

// Another paramkey holds the directory (hold_lock takes the same lock in a process of its
// own): the second says so and touches nothing, the stale file and the listing included.
TEST(Batch, ASecondInstanceInTheSameDirectoryTouchesNothing) {
  TempDir work;
  test::WriteBytes(work / "parameter_tmp.pro", kStale);
  fs::copy_file(Fixture("mapkey_example1.inf"), work / "param.inf");
  test::WriteBytes(work / "parameter_tmp.pro.tmp1-1", "vom anderen");
  const Result r =
      RunWhileLocked(work.Path(), ".", "--batch " + Definitions("mapkey_example1.dat"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("läuft paramkey bereits"));
  EXPECT_THAT(work.Names(),
              ElementsAre("param.inf", "parameter_tmp.pro", "parameter_tmp.pro.tmp1-1"));
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), kStale);
}

// The lock is the folder's, however its path is spelled: through a link, with "." and "..",
// relative or absolute. Another folder is free.
TEST(Batch, TheLockIsTheFoldersWhateverItsSpelling) {
  TempDir parent;
  fs::create_directory(parent / "modell");
  fs::create_directory(parent / "anderes");
  fs::create_directory_symlink(parent / "modell", parent / "verweis");
  for (const char* spelling : {"modell", "verweis", "./modell/../modell/.", "verweis/"}) {
    const Result r = RunWhileLocked(
        parent.Path(), "modell",
        "--batch -d " + Quoted(Fixture("empty_file").string()) + " -C " + Quoted(spelling));
    EXPECT_EQ(r.exitCode, 1) << spelling << ": " << r.err;
    EXPECT_THAT(r.err, HasSubstr("läuft paramkey bereits")) << spelling;
  }
  const Result free =
      RunWhileLocked(parent.Path(), "modell",
                     "--batch -d " + Quoted(Fixture("empty_file").string()) + " -C anderes");
  EXPECT_EQ(free.exitCode, 0) << free.err;
  EXPECT_TRUE(fs::is_empty(parent / "modell"));
}

// A locked folder that is removed keeps its inode while the lock is held: a folder made
// next, which could otherwise get the same inode number, is free.
TEST(Batch, AFolderMadeAfterALockedOneWasRemovedIsFree) {
  TempDir parent;
  for (int round = 0; round < 20; ++round) {
    fs::create_directory(parent / "alt");
    const Result r = RunShell(
        parent.Path(), "exec " + Quoted(PARAMKEY_HOLD_LOCK) + " alt /bin/sh -c 'rmdir alt && " +
                           "mkdir neu && exec " + Quoted(PARAMKEY_EXE) + " --batch -d " +
                           Quoted(Fixture("empty_file").string()) + " -C neu'");
    ASSERT_EQ(r.exitCode, 0) << "round " << round << ": " << r.err;
    fs::remove_all(parent / "neu");
  }
}

// A folder that can be written but not read (mode 733) is locked all the same: the lock
// needs no listing of the folder.
TEST(Batch, AFolderThatCannotBeReadIsLockedToo) {
  TempDir work;
  fs::permissions(work.Path(), fs::perms::owner_all | fs::perms::group_write |
                                   fs::perms::group_exec | fs::perms::others_write |
                                   fs::perms::others_exec);
  // As root every folder can be read: run both as nobody.
  const OtherUser as;
  if (const std::string why = as.Unusable(); !why.empty()) GTEST_SKIP() << why;
  if (geteuid() != 0) fs::permissions(work.Path(), fs::perms::owner_read, fs::perm_options::remove);
  const Result r = RunWhileLocked(work.Path(), ".", "--batch " + as.Definitions("empty_file"), &as);
  fs::permissions(work.Path(), fs::perms::owner_all);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_THAT(r.err, HasSubstr("läuft paramkey bereits"));
  EXPECT_THAT(work.Names(), IsEmpty());
}

// Many starts at once in one directory: each either writes the file whole or says that
// another one runs; the file is there and complete after every round.
TEST(Batch, InstancesStartedTogetherNeverLoseTheFile) {
  TempDir work, capture;
  fs::copy_file(Fixture("mapkey_example1.inf"), work / "param.inf");
  const std::string errors = (capture / "errors").string();
  for (int round = 0; round < 10; ++round) {
    RunShell(work.Path(), "for i in 1 2 3 4 5 6; do " + Quoted(PARAMKEY_EXE) + " --batch " +
                              Definitions("mapkey_example1.dat") + " 2>>" + Quoted(errors) +
                              " & done; wait");
    EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), ReadBytes(Fixture("mapkey_example1.pro")));
    EXPECT_THAT(work.Names(), ElementsAre("param.inf", "parameter_tmp.pro"));
  }
  std::istringstream lines(ReadBytes(errors));
  for (std::string line; std::getline(lines, line);)
    EXPECT_THAT(line, HasSubstr("läuft paramkey bereits"));
}

// DEL and the C1 bytes of Windows-1252 (9D is OSC, 90 DCS) are control characters: a value
// holding one is refused with the parameter named, and no byte of it reaches the terminal.
TEST(Batch, DelAndC1ControlCharactersAreRefusedAndShownEscaped) {
  for (const char* value : {"a\x7F", "\x9D]0;x", "\x90q", "\x81", "\x8D", "\x8F"}) {
    TempDir work;
    test::WriteBytes(work / "param.inf",
                     std::string("L\r\n---\r\nN T W\r\nNOTIZ\x9D STRING \"") + value + "\"\r\n");
    const Result r = RunParamkey(work.Path(), "--batch " + Definitions("empty_file"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, AllOf(HasSubstr("des Parameters „NOTIZ[U+009D]“"),
                             HasSubstr("enthält das Steuerzeichen U+00")));
    for (const char* raw : {"\x7F", "\xC2\x90", "\xC2\x9D", "\xC2\x81", "\xC2\x8D", "\xC2\x8F"})
      EXPECT_THAT(r.err, Not(HasSubstr(raw))) << value;
    EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
  }
}

// A working directory named with C0 and C1 characters: the check's file column (text and
// JSON) and its messages show them escaped.
TEST(Batch, CheckShowsControlCharactersOfADirectoryNameEscaped) {
  TempDir parent;
  const fs::path dir = parent / "m\x1B[31m\xC2\x9D]0;t";
  fs::create_directory(dir);
  fs::copy_file(Fixture("check/model/param.inf"), dir / "param.inf");
  for (const char* format : {"text", "json"}) {
    const Result r = RunParamkey(parent.Path(), "--check --format " + std::string(format) + " " +
                                                    CheckFixture("listing.dat") + " -C " +
                                                    Quoted(dir.filename().string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out,
                HasSubstr(std::string(format) == "text" ? "m[U+001B][31m[U+009D]]0;t/param.inf"
                                                        : "m\\u001b[31m\\u009d]0;t/param.inf"));
    EXPECT_THAT(r.out, AllOf(Not(HasSubstr("\x1B")), Not(HasSubstr("\xC2\x9D"))));
  }
}

TEST(Batch, WorkingDirectoryThatIsAFileIsNoDirectory) {
  TempDir here;
  test::WriteBytes(here / "datei", "x");
  const Result r = RunParamkey(here.Path(), "--batch -C datei");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("Das Arbeitsverzeichnis „datei“ ist kein Verzeichnis"));
  EXPECT_THAT(here.Names(), ElementsAre("datei"));
}

// A killed run's temporary files are removed by the next start, once it holds the lock.
TEST(Batch, TemporaryFilesOfAKilledRunAreRemoved) {
  TempDir work;
  fs::copy_file(Fixture("mapkey_example1.inf"), work / "param.inf");
  for (const char* name : {"parameter_tmp.pro.tmp77-0", "parameter_tmp.pro.tmp77-1",
                           "parameter_tmp.pro.probe78", "parameter_tmp.pro.tmp77-1.kopie"})
    test::WriteBytes(work / name, "halb geschrieben");
  const Result r = RunParamkey(work.Path(), "--batch " + Definitions("mapkey_example1.dat"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(work.Names(),
              ElementsAre("param.inf", "parameter_tmp.pro", "parameter_tmp.pro.tmp77-1.kopie"));
}

// A read-only mount with no old file: the message is about what failed, creating the file.
TEST(Batch, ReadOnlyWorkingDirectorySaysThatNothingCanBeCreated) {
  TempDir work;
  const Result r = RunShell(
      work.Path(), "unshare -m sh -c 'mount -t tmpfs -o ro tmpfs . 2>/dev/null || exit 99; cd " +
                       Quoted(work.Path().string()) + " && exec " + Quoted(PARAMKEY_EXE) +
                       " --batch " + Definitions("empty_file") + "'");
  if (r.exitCode == 99 || r.err.find("unshare") != std::string::npos)
    GTEST_SKIP() << "no mount namespace here: " << r.err;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, AllOf(HasSubstr("parameter_tmp.pro“ kann nicht angelegt werden"),
                           HasSubstr("Das Dateisystem ist schreibgeschützt")));
  EXPECT_THAT(r.err, Not(HasSubstr("gelöscht")));
}

// A file system with space left but no free inode: the message gives that reason, and no
// advice about rights, which are not the matter.
TEST(Batch, NoFreeInodeSaysSoAndNotThatTheRightsAreMissing) {
  TempDir work;
  const Result r = RunShell(
      work.Path(),
      "unshare -m sh -c 'mount -t tmpfs -o size=1m,nr_inodes=2 tmpfs . 2>/dev/null || exit 99; "
      "cd " +
          Quoted(work.Path().string()) + " && : > param.inf && exec " + Quoted(PARAMKEY_EXE) +
          " --batch " + Definitions("empty_file") + "'");
  if (r.exitCode == 99 || r.err.find("unshare") != std::string::npos)
    GTEST_SKIP() << "no mount namespace here: " << r.err;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, AllOf(HasSubstr("parameter_tmp.pro“ kann nicht angelegt werden"),
                           HasSubstr("alle Dateieinträge (Inodes) sind belegt")));
  EXPECT_THAT(r.err, AllOf(Not(HasSubstr("kein Platz mehr")), Not(HasSubstr("Schreibrechte"))));
}

// Every definition fixture against every listing fixture (and the bundled example): the
// bytes written, or the message given, stay exactly what they were when the pair was
// recorded. PARAMKEY_RECORD_GOLDEN=1 records them afresh, for a change that means to alter
// them.
TEST(Batch, EveryFixturePairGivesItsRecordedResult) {
  const fs::path golden = Fixture("golden");
  const bool record = std::getenv("PARAMKEY_RECORD_GOLDEN") != nullptr;
  std::vector<fs::path> definitions, listings{fs::path()};
  for (const auto& entry : fs::directory_iterator(Fixture(""))) {
    if (entry.path().extension() == ".dat") definitions.push_back(entry.path());
    if (entry.path().extension() == ".inf") listings.push_back(entry.path());
  }
  definitions.push_back(fs::path(PARAMKEY_EXAMPLES) / "param.dat");
  listings.push_back(fs::path(PARAMKEY_EXAMPLES) / "param.inf");
  std::sort(definitions.begin(), definitions.end());
  std::sort(listings.begin(), listings.end());
  const auto label = [](const fs::path& p) {
    return p.empty() ? std::string("none")
                     : p.parent_path().filename().string() + "-" + p.stem().string();
  };
  const std::optional<std::string> login =
      rules::ContextValueOf("Der Benutzername", platform::LoginName()).bytes;
  int compared = 0;
  for (const fs::path& dat : definitions) {
    for (const fs::path& inf : listings) {
      TempDir work;
      if (!inf.empty()) fs::copy_file(inf, work / "param.inf");
      const Result r = RunParamkey(work.Path(), "--batch -d " + Quoted(dat.string()));
      std::string got = "exit " + std::to_string(r.exitCode) + "\n";
      if (r.exitCode == 0) {
        got += ReadBytes(work / "parameter_tmp.pro");
      } else {
        std::string err = r.err;
        for (const auto& [from, to] : {std::pair{work.Path().string(), std::string("WORK")},
                                       std::pair{dat.string(), std::string("DAT")}})
          for (size_t at; (at = err.find(from)) != std::string::npos;)
            err.replace(at, from.size(), to);
        got += err;
      }
      // The bundled example's Vorbelegung gives the login name: the same golden file on
      // every machine.
      if (login && dat == fs::path(PARAMKEY_EXAMPLES) / "param.dat")
        for (size_t at; (at = got.find(";" + *login + ";")) != std::string::npos;)
          got.replace(at + 1, login->size(), "{:Benutzer}");
      const fs::path file = golden / (label(dat) + "--" + label(inf) + ".txt");
      if (record) {
        fs::create_directories(golden);
        test::WriteBytes(file, got);
      } else {
        EXPECT_EQ(got, ReadBytes(file)) << file;
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace paramkey
