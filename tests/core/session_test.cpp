/*
 * Runs the start-up on real files in temporary directories and checks what it leaves in the tables
 * and on disk. LoadForEditing gets the definition file and the working directory through Paths,
 * merges the definitions with the listing param.inf, and removes an old parameter_tmp.pro.
 * WriteMapkey, called afterwards with the same tables and paths, writes that file anew. The
 * failure table makes the start-up stop in different ways and expects the old mapkey file to be
 * gone each time. The last test adds the site's rules and shows that loading and writing leave the
 * number counter alone.
 */
#include "session/session.h"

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

using G = data::ParamGroup;
using session::LoadForEditing;
using session::Paths;

// Owns copies of name and value, so the expected entries can be written as plain literals.
// ElementsAre needs the comparison operator.
struct Classified {
  std::string name, text;
  int number;
  G group;
  bool operator==(const Classified&) const = default;
};

// GoogleTest finds this by its name and argument type when a comparison fails. The bytes are
// turned into UTF-8 first so that umlauts can be read in the failure message.
void PrintTo(const Classified& e, std::ostream* os) {
  *os << "{" << text::BytesToUtf8(e.name) << ", \"" << text::BytesToUtf8(e.text) << "\", "
      << e.number << ", group " << static_cast<int>(e.group) << "}";
}

TEST(LoadForEditing, MergesTheExampleListingWithTheExampleDefinitions) {
  TempDir work;
  // The start-up looks for the listing as param.inf in the working directory, so the fixture is
  // copied there under that name.
  fs::copy_file(Fixture("listing_example.inf"), work / "param.inf");
  data::ParamTables tables;
  LoadForEditing(tables, {Fixture("definitions_example.dat"), work.Path(), false});

  std::vector<Classified> entries;
  for (const data::ParamRecord& r : tables.Entries())
    entries.push_back({std::string(r.name), std::string(r.value), r.number, r.group});
  // ElementsAre checks the order too. Numbers count inside each group, which is why 1 occurs for a
  // main, a special and an additional entry. The blanks after the 4 of ANZAHL belong to the value
  // and must survive.
  EXPECT_THAT(entries, ElementsAre(Classified{"BENENNUNG", "Lagerdeckel", 1, G::Main},
                                   Classified{"WERKSTOFF", "St 37", 2, G::Main},
                                   Classified{"ANZAHL", "4   ", 1, G::Special},
                                   Classified{"MASSE", "1.25", 3, G::Main},
                                   Classified{"GEPRUEFT", "YES", 2, G::Additional},
                                   Classified{"KOMMENTAR", "offen", 2, G::Special},
                                   Classified{"ZEICHNER", "-", 1, G::Additional},
                                   Classified{"NORMTEIL", "0", 3, G::Additional}));
  EXPECT_EQ(tables.SpecialCount(), 2);
}

// The files shipped in examples/ must stay Windows-1252 and loadable, with rows for the
// special window.
TEST(LoadForEditing, BundledExamplesLoadAndWrite) {
  const fs::path examples = PARAMKEY_EXAMPLES;
  TempDir work;
  fs::copy_file(examples / "param.inf", work / "param.inf");
  data::ParamTables tables;
  LoadForEditing(tables, {examples / "param.dat", work.Path(), false});
  ASSERT_GE(tables.MainCount(), 1);
  // The literal is split because a hexadecimal escape takes in every hex digit that follows: the c
  // of che would otherwise become part of \xE4.
  EXPECT_EQ(tables.MainDefinitions()[4].caption,
            "Oberfl\xE4"
            "che");
  EXPECT_EQ(tables.Entry(1).value, "Lagerdeckel f\xFCr Welle \xD8 40");
  EXPECT_EQ(tables.SpecialCount(), 3);
  // Each defined parameter has exactly one entry, whether the listing names it or its default was
  // added; the three specials come on top.
  EXPECT_EQ(tables.EntryCount(), tables.MainCount() + tables.AdditionalCount() + 3);
  EXPECT_NO_THROW(session::WriteMapkey(tables, {examples / "param.dat", work.Path(), false}));
  EXPECT_TRUE(fs::exists(work / "parameter_tmp.pro"));
}

TEST(LoadForEditing, CreatesBothMissingInputFilesEmptyAndResetsTheTables) {
  TempDir program, work;
  data::ParamTables tables;
  // An entry from before the call shows that loading starts from empty tables instead of adding to
  // what is there.
  tables.AddSpecial("ALT", "STRING");
  // The third field decides what a missing definition file means. With true, as here, it is
  // created empty; with false the start-up stops, as the row NamedDefinitionFileMissing below
  // shows.
  LoadForEditing(tables, {program / "param.dat", work.Path(), true});
  EXPECT_EQ(tables.MainCount(), 0);
  EXPECT_EQ(tables.AdditionalCount(), 0);
  EXPECT_EQ(tables.EntryCount(), 0);
  EXPECT_EQ(tables.SpecialCount(), 0);
  EXPECT_THAT(program.Names(), ElementsAre("param.dat"));
  EXPECT_EQ(fs::file_size(program / "param.dat"), 0u);
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
}

TEST(LoadForEditing, RemovesAStaleMapkeyFileAndLeavesNoneWhenThereWasNone) {
  for (const bool stale : {true, false}) {
    TempDir work;
    if (stale) test::WriteBytes(work / "parameter_tmp.pro", "mapkey alt\r\n");
    data::ParamTables tables;
    LoadForEditing(tables, {Fixture("definitions_example.dat"), work.Path(), false});
    // param.inf is there because the start-up creates a missing listing. No mapkey file may
    // remain, neither the old one nor one made by the start-up itself.
    EXPECT_THAT(work.Names(), ElementsAre("param.inf"))
        << (stale ? "with" : "without") << " a stale file";
    EXPECT_EQ(tables.MainCount(), 3);
  }
}

#ifdef __linux__
// Even root cannot create files in /proc/self: a working directory the mapkey file could not
// be written to stops the start-up, not the designer's PARAMETER SETZEN at the end.
TEST(LoadForEditing, AWorkingDirectoryThatTakesNoFileStopsAtOnce) {
  data::ParamTables tables;
  const Paths paths{Fixture("definitions_example.dat"), "/proc/self", false};
  EXPECT_THAT(test::UserErrorMessage([&] { LoadForEditing(tables, paths); }),
              HasSubstr("„/proc/self/parameter_tmp.pro“ kann nicht angelegt werden"));
}
#endif

struct FailureRow {
  const char* name;
  // A function instead of finished paths, because the temporary directory exists only once the
  // test runs. It also puts the files in place that make the start-up fail.
  std::function<Paths(const TempDir& work)> paths;
  const char* message;
};

class LoadFailure : public ::testing::TestWithParam<FailureRow> {};

// The CAD macro plays back whatever mapkey file it finds after we end: an older model's must
// be gone whatever stopped the start-up.
TEST_P(LoadFailure, RemovesTheStaleMapkeyFileAndNamesTheCause) {
  TempDir work;
  test::WriteBytes(work / "parameter_tmp.pro", "mapkey _form alt\r\n");
  data::ParamTables tables;
  const Paths paths = GetParam().paths(work);
  const std::string message = test::UserErrorMessage([&] { LoadForEditing(tables, paths); });
  EXPECT_THAT(message, HasSubstr(GetParam().message));
  EXPECT_FALSE(fs::exists(work / "parameter_tmp.pro"));
}

const std::vector<FailureRow> kFailures{
    FailureRow{"BadDefinitionLine",
               [](const TempDir& w) {
                 // The third line of this fixture is the one the message has to name.
                 return Paths{Fixture("definitions_blank_line.dat"), w.Path(), true};
               },
               "Zeile 3"},
    FailureRow{"NamedDefinitionFileMissing",
               [](const TempDir& w) {
                 return Paths{w / "gibtsnicht.dat", w.Path(), false};
               },
               "gibtsnicht.dat“ gibt es nicht"},
#ifndef _WIN32  // symbolic links need a privilege there
    FailureRow{"NamedDefinitionFileUnreachable",
               [](const TempDir& w) {
                 // The link points to itself, so resolving it never ends and the system reports an
                 // error. That must be told apart from a file that does not exist.
                 fs::create_symlink("schleife", w / "schleife");
                 return Paths{w / "schleife" / "param.dat", w.Path(), false};
               },
               "param.dat“ kann nicht gelesen werden"},
#endif
    FailureRow{"ListingIsADirectory",
               [](const TempDir& w) {
                 fs::create_directory(w / "param.inf");
                 return Paths{Fixture("definitions_example.dat"), w.Path(), true};
               },
               "param.inf“ ist keine gewöhnliche Datei"},
    FailureRow{"TooManyListedParameters",
               [](const TempDir& w) {
                 std::string bytes = "Liste\r\n---\r\nName Typ Wert\r\n";
                 // The loop includes kMaxRows, which gives 32768 entries, one more than the limit.
                 // They all have the same name, so repeated names count one by one.
                 for (int i = 0; i <= data::kMaxRows; ++i) bytes += "P STRING w\r\n";
                 test::WriteBytes(w / "param.inf", bytes);
                 return Paths{Fixture("empty_file"), w.Path(), true};
               },
               "mehr als 32767"},
    FailureRow{"CompletionPassesTheLimit",
               [](const TempDir& w) {
                 std::string inf = "Liste\r\n---\r\nName Typ Wert\r\n";
                 // Here the listing has exactly 32767 entries and is accepted by itself.
                 for (int i = 0; i < data::kMaxRows; ++i) inf += "P STRING w\r\n";
                 test::WriteBytes(w / "param.inf", inf);
                 // NEU is defined but not listed, so its default entry would be number 32768.
                 // Neither file is too long alone, hence the message names both.
                 test::WriteBytes(w / "defs.dat", "Kopf\r\nNEU|Neu|STRING||\r\n");
                 return Paths{w / "defs.dat", w.Path(), true};
               },
               "param.inf“ und die Definitionsdatei „"}};

INSTANTIATE_TEST_SUITE_P(Table, LoadFailure, ::testing::ValuesIn(kFailures), test::RowName());

}  // namespace
}  // namespace paramkey

namespace paramkey {
namespace {

// The values the site fills in come in at start-up, before the windows and before --batch
// writes; a Nummer is never drawn there.
TEST(LoadForEditing, FillsTheSiteValuesAndDrawsNoNumber) {
  TempDir work;
  fs::copy_file(test::Fixture("site_values/param.inf"), work / "param.inf");
  TempDir site;
  // The definition file lies outside the working directory, together with the counter, because a
  // relative counter path is resolved beside the definition file.
  fs::copy_file(test::Fixture("site_values/param.dat"), site / "param.dat");
  test::WriteBytes(site / "nummern.txt", "42\n");
  const session::Paths paths{site / "param.dat", work.Path(), false};
  data::ParamTables tables;
  session::SiteValues values;
  session::LoadForEditing(tables, paths, &values);
  auto valueOf = [&](std::string_view name) {
    for (const auto& e : tables.Entries())
      if (e.name == name) return std::string(e.value);
    // A missing entry gives this text, so it cannot be mistaken for an entry with an empty value.
    return std::string("(none)");
  };
  EXPECT_EQ(valueOf("BEZEICHNUNG_VOLL"), "Welle \xD8 40 S235JR");
  // User and date are compared with the context the start-up itself took, so the test depends
  // neither on who runs it nor on midnight passing in between.
  EXPECT_EQ(valueOf("ERSTELLER"), *values.context.values.user.bytes);
  EXPECT_EQ(valueOf("ERSTELLDATUM"),
            rules::FormatDate("JJJJ-MM-TT", values.context.values.day, values.context.values.month,
                              values.context.values.year));
  EXPECT_EQ(valueOf("PRUEFER"), "schmidt");  // the model's value stays
  EXPECT_EQ(valueOf("ZEICHNUNGSNUMMER"), "4711-00007");
  EXPECT_TRUE(values.problems.empty());
  // The rule for drawing a number is handed over even though nothing was drawn. The next check
  // dereferences the pointer, so a null has to end the test here.
  ASSERT_NE(values.rules.Number("ZEICHNUNGSNUMMER"), nullptr);
  EXPECT_EQ(
      rules::CounterPath(values.rules.Number("ZEICHNUNGSNUMMER")->counter, paths.definitionFile),
      site / "nummern.txt");

  session::WriteMapkey(tables, paths);
  const std::string written = test::ReadBytes(work / "parameter_tmp.pro");
  EXPECT_NE(written.find("Welle \xD8 40 S235JR"), std::string::npos);
  // Still 42 and no log beside it: neither loading nor writing the mapkey file has drawn a number.
  EXPECT_EQ(test::ReadBytes(site / "nummern.txt"), "42\n");
  EXPECT_FALSE(fs::exists(site / "nummern.txt.log"));
}

}  // namespace
}  // namespace paramkey
