// The command line in German: the help and every usage error, exactly as an administrator
// reads them, from the built program.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>
#include <sstream>
#include <vector>

#include "test_support.h"

// POSIX leaves the declaration of environ to the program. RunParamkey hands it to posix_spawn so
// that the child runs with the environment of the test.
extern char** environ;

namespace paramkey {
namespace {
namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The -1 stays when the program could not be started, could not be waited for or was ended by a
// signal. No exit status has that value, so a test that expects 0, 2 or 3 then fails.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// Starts the program in an empty directory, stdout and stderr into files elsewhere.
Outcome RunParamkey(std::vector<std::string> args) {
  // Two directories, because the check at the end wants the working directory empty: the captured
  // output in it would count as something the program wrote.
  TempDir capture, here;
  const std::string out = (capture / "out").string(), err = (capture / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out the file actions in the order they were added, before the program runs.
  // The opens come before the change of directory, so their paths do not depend on it.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, here.Path().c_str());
  // By convention the first argument is the program itself. It must be inserted before the
  // pointers below are taken, since an insertion moves the strings; args is a copy, so the
  // caller's row stays as it is.
  args.insert(args.begin(), PARAMKEY_EXE);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which therefore must stay unchanged until the
  // program has been started. The null pointer after them ends the list.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Outcome r;
  pid_t pid = 0;
  int status = 0;
  // posix_spawn returns an error number, 0 for success, and does not set errno. The chain stops at
  // the first failure, so nothing is waited for that never started, and WEXITSTATUS is read only
  // after a normal exit.
  if (posix_spawn(&pid, PARAMKEY_EXE, &actions, nullptr, argv.data(), environ) == 0 &&
      waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    r.exitCode = WEXITSTATUS(status);
  posix_spawn_file_actions_destroy(&actions);
  // Read only after waitpid, when the program has ended and written all it will write.
  r.out = ReadBytes(out);
  r.err = ReadBytes(err);
  // Runs with every call, so the tests of --help, --info and --version also fail if the program
  // leaves a file in its working directory.
  EXPECT_TRUE(here.Names().empty()) << "a usage error writes nothing";
  return r;
}

// Shared by the usage errors, which continue it with the second line of the usage, and by the help
// test, which looks for it inside the longer text.
constexpr const char* kUsage =
    "Aufruf: paramkey [--batch] [--check] [--info] [--format text|gnu|json|sarif] [--strict] "
    "[--output DATEI] [-C VERZEICHNIS] [-d DATEI]\n";

struct UsageErrorRow {
  const char* name;
  std::vector<std::string> args;
  // Without the leading "paramkey: " and the line end, which the test adds.
  const char* message;  // the first line on stderr
};

class UsageError : public ::testing::TestWithParam<UsageErrorRow> {};

// Compares stderr as a whole: a second complaint, a missing line or a changed blank fails the row.
// The text belongs on stderr alone, so stdout must stay empty.
TEST_P(UsageError, IsOneGermanSentenceThenTheUsageOnStderr) {
  const Outcome r = RunParamkey(GetParam().args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_EQ(r.err, std::string("paramkey: ") + GetParam().message + "\n" + kUsage +
                       "        paramkey -h | --version\n"
                       "Eine Übersicht der Optionen zeigt paramkey --help.\n");
}

// An empty value counts as a missing one: "--definitions=" gets the same kind of sentence as "-C"
// at the end of the line. DirectoryTwice mixes the short and the long spelling, so a repetition is
// counted for the option and not for its spelling.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageError,
    ::testing::Values(
        UsageErrorRow{"UnknownLongOption",
                      {"--batch", "--unbekannt"},
                      "Die Option „--unbekannt“ gibt es nicht."},
        UsageErrorRow{"UnknownShortOption", {"-x"}, "Die Option „-x“ gibt es nicht."},
        UsageErrorRow{"StrayArgument",
                      {"--batch", "param.inf"},
                      "Das Argument „param.inf“ ist zu viel: paramkey nimmt nur Optionen an."},
        UsageErrorRow{"DirectoryWithoutValue",
                      {"--batch", "-C"},
                      "Der Option -C/--directory fehlt ihr Wert (VERZEICHNIS)."},
        UsageErrorRow{"DefinitionsWithEmptyValue",
                      {"--definitions="},
                      "Der Option -d/--definitions fehlt ihr Wert (DATEI)."},
        UsageErrorRow{"FlagWithValue",
                      {"--batch=ja"},
                      "Die Option --batch nimmt keinen Wert an (angegeben: „--batch=ja“)."},
        UsageErrorRow{"VersionWithValue",
                      {"--version=2"},
                      "Die Option --version nimmt keinen Wert an (angegeben: „--version=2“)."},
        // --help and --version do not hide an unknown option.
        UsageErrorRow{"VersionWithUnknownOption",
                      {"--version", "--bogus"},
                      "Die Option „--bogus“ gibt es nicht."},
        UsageErrorRow{"HelpWithStrayArgument",
                      {"param.inf", "--help"},
                      "Das Argument „param.inf“ ist zu viel: paramkey nimmt nur Optionen an."},
        UsageErrorRow{"UnknownFormat",
                      {"--check", "--format", "xml"},
                      "Die Option --format nimmt nur „text“, „gnu“, „json“ oder „sarif“ an."},
        UsageErrorRow{"OutputWithoutCheck",
                      {"--batch", "--output", "x.txt"},
                      "Die Option --output gilt nur zusammen mit --check."},
        UsageErrorRow{
            "OutputEmpty", {"--check", "--output="}, "Der Option --output fehlt ihr Wert (DATEI)."},
        UsageErrorRow{"InfoWithCheck",
                      {"--info", "--check"},
                      "Die Option --info steht allein, ohne --check und --batch."},
        UsageErrorRow{"DirectoryTwice",
                      {"-C", ".", "--directory", "."},
                      "Die Option -C/--directory ist mehrfach angegeben."}),
    test::RowName());

TEST(CommandLine, HelpIsGermanThroughout) {
  const Outcome r = RunParamkey({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.err, IsEmpty());
  for (const char* german :
       {kUsage, "\nOptionen:\n", "  -C,--directory VERZEICHNIS ", "  -d,--definitions DATEI ",
        "Diese Hilfe anzeigen und beenden", "Die Versionsnummer anzeigen und beenden",
        "\nRückgabewert:\n", "--check fand keinen Fehler (mit --strict\n     auch keine Warnung)"})
    EXPECT_THAT(r.out, HasSubstr(german));
  // The search is case-sensitive and takes whole pieces: "Optionen" does not contain "Options",
  // and the lower-case "text" among the formats is not "TEXT".
  for (const char* english : {"Usage", "OPTIONS", "Options", "Print", "Display", "TEXT"})
    EXPECT_THAT(r.out, Not(HasSubstr(english)));
}

// What support asks first: which definition file, why, when and which version of it.
TEST(CommandLine, InfoNamesTheDefinitionFileWhyWhenAndItsDigest) {
  // Three known bytes fix two lines of the expected output: the size, 3 Bytes, and the SHA-256 of
  // "abc". The time of change differs from run to run, so only its form is compared.
  TempDir dir;
  test::WriteBytes(dir / "param.dat", "abc");
  const std::string file = (dir / "param.dat").string();
  Outcome r = RunParamkey({"--info", "-d", file});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::MatchesRegex(
                         "paramkey [0-9.]+\n"
                         "Definitionsdatei: " +
                         file +
                         "\n"
                         "  Grund:     mit -d angegeben\n"
                         "  Geändert:  [0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}\n"
                         "  Größe:     3 Bytes\n"
                         "  SHA-256:   "
                         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"));
  // Without -d: the file beside the program, which is not there; --info creates nothing.
  r = RunParamkey({"--info"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_THAT(r.out, HasSubstr("  Grund:     param.dat im Ordner des Programms\n"
                               "  Zustand:   gibt es nicht\n"));
  // RunParamkey looks only into the working directory; the folder of the program needs this check
  // of its own.
  EXPECT_FALSE(fs::exists(fs::path(PARAMKEY_EXE).parent_path() / "param.dat"));
}

// Both manual pages take their options from docs/paramkey.options: it names every long
// option of the help, and no other.
TEST(CommandLine, TheManualPagesOptionsAreTheHelpsOptions) {
  const Outcome help = RunParamkey({"--help"});
  std::set<std::string> inHelp, inPages;
  // Each round takes the lower-case letters after "--" as a name, so "--batch]" gives "batch", and
  // a "--" without a letter behind it gives none. The search goes on at end, at least two
  // characters further, so the loop terminates. The cast matters because islower is undefined for
  // negative values, which the bytes of an umlaut can be.
  for (size_t at = help.out.find("--"); at != std::string::npos; at = help.out.find("--", at)) {
    size_t end = at + 2;
    while (end < help.out.size() && std::islower(static_cast<unsigned char>(help.out[end]))) ++end;
    if (end > at + 2) inHelp.insert(help.out.substr(at + 2, end - at - 2));
    at = end;
  }
  std::istringstream source(ReadBytes(PARAMKEY_MAN_OPTIONS));
  // "@option " is eight characters long, so substr(8) is the rest of the line. A blank after the
  // name would become part of it and make the sets differ.
  for (std::string line; std::getline(source, line);)
    if (line.rfind("@option ", 0) == 0) inPages.insert(line.substr(8));
  EXPECT_EQ(inPages, inHelp);
}

TEST(CommandLine, VersionIsTheProjectVersion) {
  const Outcome r = RunParamkey({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string("paramkey ") + PARAMKEY_PROJECT_VERSION + "\n");
}

}  // namespace
}  // namespace paramkey
