/*
 * Runs RunStartupLoad against files on disk and checks the filled ParamTables, the files left in
 * the directories or the text of the user error. Each test starts with its own ParamTables, so
 * none depends on another's run. The good cases come first; the failures sit in the table
 * kFailures, where a row prepares the working directory and returns the paths, and one
 * parameterised body runs the load and checks the message.
 */
#include "data/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "output/mapkey_writer.h"
#include "test_support.h"

namespace paramkey {
namespace {
namespace fs = std::filesystem;
using test::Fixture;
using test::TempDir;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Classified {
  std::u16string name, text, number;
  int group;
  bool operator==(const Classified&) const = default;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Classified;
// without it a failed comparison would print raw bytes.
void PrintTo(const Classified& e, std::ostream* os) {
  *os << "{" << text::ToUtf8(e.name) << ", \"" << text::ToUtf8(e.text) << "\", "
      << text::ToUtf8(e.number) << ", group " << e.group << "}";
}

TEST(StartupLoad, MergesTheExampleListingWithTheExampleDefinitions) {
  TempDir work;
  // Start-up gets only the directory for the listing, so the copy must bear the name param.inf.
  fs::copy_file(Fixture("listing_example.inf"), work / "param.inf");
  ParamTables tables;
  RunStartupLoad(tables, {Fixture("definitions_example.dat"), work.path(), false});

  std::vector<Classified> entries;
  for (const ParamRecord& r : tables.Entries())
    entries.push_back({r.Name, r.Text, r.Number, r.Group});
  // Numbers count within a group: BENENNUNG, ANZAHL and ZEICHNER all have 1. They need not follow
  // the entry order either, as GEPRUEFT with 2 stands before ZEICHNER with 1. The blanks after the
  // 4 of ANZAHL belong to the value.
  EXPECT_THAT(entries, ElementsAre(Classified{u"BENENNUNG", u"Lagerdeckel", u"1", kMain},
                                   Classified{u"WERKSTOFF", u"St 37", u"2", kMain},
                                   Classified{u"ANZAHL", u"4   ", u"1", kSpecial},
                                   Classified{u"MASSE", u"1.25", u"3", kMain},
                                   Classified{u"GEPRUEFT", u"YES", u"2", kAdditional},
                                   Classified{u"KOMMENTAR", u"offen", u"2", kSpecial},
                                   Classified{u"ZEICHNER", u"-", u"1", kAdditional},
                                   Classified{u"NORMTEIL", u"0", u"3", kAdditional}));
  EXPECT_EQ(tables.SpecialCount, 2);
  EXPECT_EQ(tables.OutputFileName, u"parameter_tmp.pro");
}

// The files shipped in examples/ must stay Windows-1252 and loadable, with rows for the
// special window.
TEST(StartupLoad, BundledExamplesLoadAndWrite) {
  const fs::path examples = fs::path(PARAMKEY_FIXTURES) / ".." / ".." / "examples";
  TempDir work;
  fs::copy_file(examples / "param.inf", work / "param.inf");
  ParamTables tables;
  RunStartupLoad(tables, {examples / "param.dat", work.path(), false});
  ASSERT_GE(tables.MainCount(), 1);
  EXPECT_EQ(tables.MainDefinitions[4].Text, u"Oberfläche");
  EXPECT_EQ(tables.Entry(1).Text, u"Lagerdeckel für Welle Ø 40");
  EXPECT_EQ(tables.SpecialCount, 3);
  // No entry may stay outside the three groups; the 3 is the special count checked above.
  EXPECT_EQ(tables.EntryCount(), tables.MainCount() + tables.AdditionalCount() + 3);
  EXPECT_NO_THROW(WriteMapkeyFile(tables, work.path()));
}

TEST(StartupLoad, CreatesBothMissingInputFilesEmpty) {
  // Two directories show which file lands where. The exact lists also prove that start-up leaves
  // no mapkey file behind.
  TempDir program, work;
  ParamTables tables;
  RunStartupLoad(tables, {program / "param.dat", work.path(), true});
  EXPECT_EQ(tables.EntryCount(), 0);
  EXPECT_THAT(program.Names(), ElementsAre("param.dat"));
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
}

#ifdef __linux__
// Even root cannot create files in /proc/self: a working directory the mapkey file could not
// be written to stops the start-up, not the designer's PARAMETER SETZEN at the end.
TEST(StartupLoad, AWorkingDirectoryThatTakesNoFileStopsAtOnce) {
  ParamTables tables;
  // The message names the mapkey file although param.inf is missing there too, so the output is
  // tried before the listing is missed.
  const StartupPaths paths{Fixture("definitions_example.dat"), "/proc/self", false};
  EXPECT_THAT(test::UserErrorMessage([&] { RunStartupLoad(tables, paths); }),
              HasSubstr("„/proc/self/parameter_tmp.pro“ kann nicht angelegt werden"));
}
#endif

struct FailureRow {
  const char* name;
  // A function, because the directory exists only once the test body runs; it may also put files
  // there before start-up sees them.
  std::function<StartupPaths(const TempDir& work)> paths;
  const char* message;
};

class StartupFailure : public ::testing::TestWithParam<FailureRow> {};

// The CAD macro plays back whatever mapkey file it finds after we end: an older model's must
// be gone whatever stopped the start-up.
TEST_P(StartupFailure, RemovesTheStaleMapkeyFileAndNamesTheCause) {
  TempDir work;
  // Without this file the last check would pass even if start-up removed nothing.
  test::WriteBytes(work / "parameter_tmp.pro", "mapkey _form alt\r\n");
  ParamTables tables;
  const StartupPaths paths = GetParam().paths(work);
  const std::string message = test::UserErrorMessage([&] { RunStartupLoad(tables, paths); });
  EXPECT_THAT(message, HasSubstr(GetParam().message));
  EXPECT_FALSE(fs::exists(work / "parameter_tmp.pro"));
}

const std::vector<FailureRow> kFailures{
    FailureRow{"BadDefinitionLine",
               [](const TempDir& w) {
                 return StartupPaths{Fixture("definitions_blank_line.dat"), w.path(), true};
               },
               "Zeile 3"},
    FailureRow{"NamedDefinitionFileMissing",
               [](const TempDir& w) {
                 // With false a missing definition file is an error; with true it would be created
                 // empty.
                 return StartupPaths{w / "gibtsnicht.dat", w.path(), false};
               },
               "gibtsnicht.dat“ gibt es nicht"},
#ifndef _WIN32  // symbolic links need a privilege there
    FailureRow{"NamedDefinitionFileUnreachable",
               [](const TempDir& w) {
                 // The link points to itself, so the lookup fails with a loop and not with "not
                 // found", which has its own message.
                 fs::create_symlink("schleife", w / "schleife");
                 return StartupPaths{w / "schleife" / "param.dat", w.path(), false};
               },
               "param.dat“ kann nicht gelesen werden"},
#endif
    FailureRow{"ListingIsADirectory",
               [](const TempDir& w) {
                 fs::create_directory(w / "param.inf");
                 return StartupPaths{Fixture("definitions_example.dat"), w.path(), true};
               },
               "param.inf“ kann nicht gelesen werden"},
    FailureRow{"TooManyListedParameters",
               [](const TempDir& w) {
                 std::string bytes = "Liste\r\n---\r\nName Typ Wert\r\n";
                 // One row past the limit: 0 to 32767 makes 32768 rows. All are named P, so
                 // repeated names count too.
                 for (int i = 0; i <= kMaxRows; ++i) bytes += "P STRING w\r\n";
                 test::WriteBytes(w / "param.inf", bytes);
                 return StartupPaths{Fixture("empty_file"), w.path(), true};
               },
               "mehr als 32767"},
    FailureRow{"CompletionPassesTheLimit",
               [](const TempDir& w) {
                 std::string inf = "Liste\r\n---\r\nName Typ Wert\r\n";
                 // Exactly 32767 rows, which the listing alone may hold; NEU, defined but not
                 // listed, would be entry 32768, so the message names both files.
                 for (int i = 0; i < kMaxRows; ++i) inf += "P STRING w\r\n";
                 test::WriteBytes(w / "param.inf", inf);
                 test::WriteBytes(w / "defs.dat", "Kopf\r\nNEU|Neu|STRING||\r\n");
                 return StartupPaths{w / "defs.dat", w.path(), true};
               },
               "param.inf“ und die Definitionsdatei „"}};

INSTANTIATE_TEST_SUITE_P(Table, StartupFailure, ::testing::ValuesIn(kFailures), test::RowName());

}  // namespace
}  // namespace paramkey
