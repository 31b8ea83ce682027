/*
 * Checks how listed parameters are matched against the main and additional definitions and then
 * completed from them. A typical test sets the definitions, appends the listed names and values,
 * runs ClassifyEntries and compares copies of the resulting entries, position by position. Listed
 * entries stay in front in listing order; behind them come the unlisted main rows, then the
 * unlisted additional rows. Row and entry numbers start at 1, so 0 is free to mean that no entry
 * exists. ExpectInvariants repeats the general rules on many of these results, whatever their
 * exact contents.
 */
#include "data/classify.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "test_support.h"
#include "text/file_text.h"

namespace paramkey {
namespace {
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using G = data::ParamGroup;

// An entry as a test writes it down, with strings of its own. The defaulted comparison covers each
// member, so one wrong number or flag is enough to fail a whole expected list.
struct Ent {
  std::string name, text, type, defaultValue;
  bool designate;
  int number;
  G group;
  bool operator==(const Ent&) const = default;
};

// GoogleTest finds this through the namespace of Ent, so it has to stay beside the type; without
// it a failed comparison would print raw bytes. The group appears as its number because a scoped
// enum does not print by itself.
void PrintTo(const Ent& e, std::ostream* os) {
  *os << "{" << text::Shown(text::FileText(e.name)) << ", \"" << text::Shown(text::FileText(e.text))
      << "\", " << text::Shown(text::FileText(e.type)) << ", \""
      << text::Shown(text::FileText(e.defaultValue)) << "\", " << (e.designate ? "J" : "-") << ", "
      << e.number << ", group " << static_cast<int>(e.group) << "}";
}

// Copies the text out of the records and keeps their order, so ElementsAre checks the position of
// an entry as well as its contents.
std::vector<Ent> EntriesOf(const data::ParamTables& tables) {
  std::vector<Ent> out;
  for (const data::ParamRecord& r : tables.Entries())
    out.push_back({std::string(r.name), std::string(r.value), std::string(r.type),
                   std::string(r.defaultValue), r.designate, r.number, r.group});
  return out;
}

// Views of the caller's text, which the tables copy on SetMain and SetAdditional.
data::Definition Def(std::string_view name, std::string_view type, std::string_view defaultValue,
                     bool designate) {
  // The caption must never reach an entry.
  return {name, "Beschriftung", type, defaultValue, designate};
}

// SetDefinitions takes both sections together. Handing the present additional definitions back in
// lets a test set one section without losing the other.
void SetMain(data::ParamTables& tables, std::vector<data::Definition> main) {
  tables.SetDefinitions(std::move(main), tables.AdditionalDefinitions());
}
// The counterpart of SetMain: the main rows go back in unchanged, so the two helpers can be called
// one after the other.
void SetAdditional(data::ParamTables& tables, std::vector<data::Definition> additional) {
  tables.SetDefinitions(tables.MainDefinitions(), std::move(additional));
}

// Some tests pass names that are temporaries and die with the statement, so they depend on the
// tables holding their own copy once this returns. Listing has to come before ClassifyEntries,
// which works on what is listed by then.
void List(data::ParamTables& tables, std::string_view name, std::string_view value) {
  tables.AppendListed(name, value);
}

// What every later step relies on: each shown definition row and special number has an
// entry of its group, and the first such entry carries that row's type and flag; a row whose
// name an earlier definition has has none.
void ExpectInvariants(const data::ParamTables& tables) {
  for (const data::ParamRecord& e : tables.Entries()) {
    // Unassigned is no valid result: after classification an entry belongs to the main, additional
    // or special group, and its number counts from 1 within that group.
    EXPECT_NE(e.group, G::Unassigned) << text::Shown(text::FileText(e.name));
    EXPECT_GE(e.number, 1) << text::Shown(text::FileText(e.name));
  }
  for (G group : {G::Main, G::Additional}) {
    const auto& defs = tables.Definitions(group);
    const auto& shown = tables.ShownRows(group);
    // Definition rows count from 1 while the vector counts from 0, hence the i - 1 in the
    // comparisons below.
    for (int i = 1; i <= static_cast<int>(defs.size()); ++i) {
      const int row = tables.FindEntry(group, i);
      // A row that is not shown repeats an earlier name and must have no entry. With main rows A,
      // B, A the shown rows are 1 and 2, so looking up row 3 has to give 0; there is then no type
      // or flag to compare.
      if (std::find(shown.begin(), shown.end(), i) == shown.end()) {
        EXPECT_EQ(row, 0) << "group " << static_cast<int>(group) << " row " << i;
        continue;
      }
      // This must be an ASSERT, because Entry(row) below needs a real row and 0 is none. It leaves
      // only this helper; the calling test goes on.
      ASSERT_NE(row, 0) << "group " << static_cast<int>(group) << " row " << i;
      EXPECT_EQ(tables.Entry(row).type, defs[i - 1].type);
      EXPECT_EQ(tables.Entry(row).designate, defs[i - 1].designate);
    }
  }
  // Special numbers run from 1 to SpecialCount without a gap.
  for (int k = 1; k <= tables.SpecialCount(); ++k) EXPECT_NE(tables.FindEntry(G::Special, k), 0);
  // The number just past the count must find nothing, which catches a count that is too low.
  EXPECT_EQ(tables.FindEntry(G::Special, tables.SpecialCount() + 1), 0);
}

// GoogleTest builds a new fixture for each test, so t_ starts without definitions or entries and
// nothing carries over.
class Classification : public ::testing::Test {
 protected:
  // The definitions of the worked example: MASSE stands in both tables.
  void ExampleDefinitions() {
    // The two MASSE rows differ in default and flag, so a result that took the wrong one shows up
    // in the comparison.
    SetMain(t_, {Def("MAT", "STRING", "S235", true), Def("MASSE", "REAL NUMBER", "0", false),
                 Def("PRUEFER", "STRING", "", true)});
    SetAdditional(t_,
                  {Def("OBERFL", "STRING", "N8", false), Def("MASSE", "REAL NUMBER", "1", true)});
  }
  data::ParamTables t_;
};

TEST_F(Classification, WorkedExampleGivesSixEntries) {
  ExampleDefinitions();
  // The listing order differs from the definition order, and two undefined names stand in between.
  // Sorting by group or by row would therefore change the result.
  List(t_, "MASSE", "12.5");
  List(t_, "KUNDE", "K1");
  List(t_, "MAT", "S355");
  List(t_, "NOTIZ", "abc");

  // A listed entry ends up with an empty default even when its definition has one, as MASSE does
  // with 0. An entry added from a definition carries the default twice, as value and as default:
  // OBERFL gets N8 in both.
  data::ClassifyEntries(t_, "param.inf", "param.dat");

  // MASSE keeps the model's 12.5 at its first definition, main row 2; the additional MASSE
  // adds no second entry, whose default the macro would write last.
  EXPECT_THAT(EntriesOf(t_),
              ElementsAre(Ent{"MASSE", "12.5", "REAL NUMBER", "", false, 2, G::Main},
                          Ent{"KUNDE", "K1", "STRING", "", false, 1, G::Special},
                          Ent{"MAT", "S355", "STRING", "", true, 1, G::Main},
                          Ent{"NOTIZ", "abc", "STRING", "", false, 2, G::Special},
                          Ent{"PRUEFER", "", "STRING", "", true, 3, G::Main},
                          Ent{"OBERFL", "N8", "STRING", "N8", false, 1, G::Additional}));
  // KUNDE and NOTIZ, the two listed names without a definition.
  EXPECT_EQ(t_.SpecialCount(), 2);
  ExpectInvariants(t_);
}

TEST_F(Classification, EmptyListingGivesEveryDefinitionWithItsDefault) {
  ExampleDefinitions();
  // With nothing listed, the entries come from the definitions alone. Five rows give four entries,
  // since the additional MASSE repeats main row 2, and PRUEFER gets its entry although its default
  // is empty.
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_),
              ElementsAre(Ent{"MAT", "S235", "STRING", "S235", true, 1, G::Main},
                          Ent{"MASSE", "0", "REAL NUMBER", "0", false, 2, G::Main},
                          Ent{"PRUEFER", "", "STRING", "", true, 3, G::Main},
                          Ent{"OBERFL", "N8", "STRING", "N8", false, 1, G::Additional}));
  EXPECT_EQ(t_.SpecialCount(), 0);
  ExpectInvariants(t_);
}

TEST_F(Classification, EmptyListingWithoutMainDefinitionsGivesTheAdditionalOnes) {
  // No main row exists, so this shows that the additional rows are added on their own account and
  // are numbered from 1 in their own section.
  SetAdditional(t_, {Def("OBERFL", "STRING", "N8", false), Def("ZEICHNER", "STRING", "-", true)});
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_),
              ElementsAre(Ent{"OBERFL", "N8", "STRING", "N8", false, 1, G::Additional},
                          Ent{"ZEICHNER", "-", "STRING", "-", true, 2, G::Additional}));
  ExpectInvariants(t_);
}

TEST_F(Classification, NothingListedAndNothingDefinedGivesAnEmptyTable) {
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_EQ(t_.EntryCount(), 0);
  EXPECT_EQ(t_.SpecialCount(), 0);
}

// Without a definition to take them from, the type is STRING, the default empty and the flag off;
// the numbers follow the listing order.
TEST_F(Classification, OnlySpecialsListedWithoutDefinitions) {
  List(t_, "X", "1");
  List(t_, "Y", "2");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"X", "1", "STRING", "", false, 1, G::Special},
                                         Ent{"Y", "2", "STRING", "", false, 2, G::Special}));
  ExpectInvariants(t_);
}

// The first definition of a name is the one shown and written: a later one in either
// section adds no entry, so the listed value is the only one, and an unlisted name gets the
// first definition's default and flag.
struct TwiceRow {
  const char* name;
  // The definitions are views, here of string literals, so they are still valid when the test
  // hands them to the tables.
  std::vector<data::Definition> main, additional;
  bool listed;
  Ent expected;
};

class DefinedTwice : public ::testing::TestWithParam<TwiceRow> {};

TEST_P(DefinedTwice, GivesOneEntryAtTheFirstDefinition) {
  data::ParamTables t;
  t.SetDefinitions(GetParam().main, GetParam().additional);
  if (GetParam().listed) List(t, "A", "listed");
  data::ClassifyEntries(t, "param.inf", "param.dat");
  std::vector<Ent> entries = EntriesOf(t);
  // Only the entries named A matter here; B and C are there to shift row numbers. A second entry
  // for A would survive this filter and fail the one-element match.
  const auto others =
      std::remove_if(entries.begin(), entries.end(), [](const Ent& e) { return e.name != "A"; });
  entries.erase(others, entries.end());
  EXPECT_THAT(entries, ElementsAre(GetParam().expected));
  ExpectInvariants(t);
}

// The definitions of A differ in type, default or flag, which tells which one was used. In the
// last row C takes additional row 1, so the first A is row 2 and its repeat in row 3 gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DefinedTwice,
    ::testing::Values(TwiceRow{"ListedTwiceInMain",
                               {Def("A", "STRING", "a1", false), Def("B", "STRING", "b", false),
                                Def("A", "INTEGER", "7", true)},
                               {},
                               true,
                               Ent{"A", "listed", "STRING", "", false, 1, G::Main}},
                      TwiceRow{"UnlistedTwiceInMain",
                               {Def("A", "STRING", "a1", false), Def("A", "INTEGER", "7", true)},
                               {},
                               false,
                               Ent{"A", "a1", "STRING", "a1", false, 1, G::Main}},
                      TwiceRow{"ListedInBothSections",
                               {Def("A", "STRING", "m", true)},
                               {Def("A", "INTEGER", "z1", false), Def("A", "YES NO", "z2", true)},
                               true,
                               Ent{"A", "listed", "STRING", "", true, 1, G::Main}},
                      TwiceRow{"UnlistedInBothSections",
                               {Def("A", "STRING", "m", true)},
                               {Def("A", "INTEGER", "z1", false)},
                               false,
                               Ent{"A", "m", "STRING", "m", true, 1, G::Main}},
                      TwiceRow{"ListedTwiceInAdditional",
                               {Def("B", "STRING", "b", false)},
                               {Def("C", "STRING", "c", false), Def("A", "INTEGER", "z1", false),
                                Def("A", "YES NO", "z2", true)},
                               true,
                               Ent{"A", "listed", "INTEGER", "", false, 2, G::Additional}}),
    test::RowName());

TEST_F(Classification, OnlyTheFirstDefinitionOfANameIsShown) {
  SetMain(t_, {Def("A", "STRING", "", false), Def("B", "STRING", "", false),
               Def("A", "STRING", "", false)});
  SetAdditional(t_, {Def("B", "STRING", "", false), Def("C", "STRING", "", false),
                     Def("C", "STRING", "", false), Def("D", "STRING", "", false)});
  // ClassifyEntries has not run: the shown rows follow from the definitions alone. Additional row
  // 1 is hidden by the main B and row 3 by the C before it, which leaves 2 and 4.
  EXPECT_THAT(t_.ShownRows(G::Main), ElementsAre(1, 2));
  EXPECT_THAT(t_.ShownRows(G::Additional), ElementsAre(2, 4));
}

// Repeats in the listing are kept, unlike repeats among the definitions. Both entries take row 1
// and its type and flag, and the default d adds no third entry.
TEST_F(Classification, ADefinedParameterListedTwiceIsNotAppendedAndTheFirstIsFound) {
  SetMain(t_, {Def("A", "STRING", "d", true)});
  List(t_, "A", "erste");
  List(t_, "A", "zweite");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"A", "erste", "STRING", "", true, 1, G::Main},
                                         Ent{"A", "zweite", "STRING", "", true, 1, G::Main}));
  EXPECT_EQ(t_.FindEntry(G::Main, 1), 1);
}

// Special numbers go by occurrence, not by name: the second X gets 2 instead of sharing 1.
TEST_F(Classification, AnUndefinedParameterListedTwiceGivesTwoConsecutiveSpecials) {
  List(t_, "X", "1");
  List(t_, "X", "2");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_EQ(t_.Entry(1).number, 1);
  EXPECT_EQ(t_.Entry(2).number, 2);
  EXPECT_EQ(t_.SpecialCount(), 2);
}

struct NameRow {
  const char* name;
  std::string listed;
};

class NamesMatchExactly : public ::testing::TestWithParam<NameRow> {};

// A name that differs in any way becomes special, and the definition row is appended.
TEST_P(NamesMatchExactly, OrTheListedEntryBecomesSpecial) {
  data::ParamTables t;
  SetMain(t, {Def("Masse", "REAL NUMBER", "0", true)});
  List(t, GetParam().listed, "5");
  data::ClassifyEntries(t, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{GetParam().listed, "5", "STRING", "", false, 1, G::Special},
                          Ent{"Masse", "0", "REAL NUMBER", "0", true, 1, G::Main}));
}

// Together the rows rule out folding case, trimming blanks at either end and matching on a prefix.
INSTANTIATE_TEST_SUITE_P(Table, NamesMatchExactly,
                         ::testing::Values(NameRow{"UpperCase", "MASSE"},
                                           NameRow{"LowerCase", "masse"},
                                           NameRow{"TrailingBlank", "Masse "},
                                           NameRow{"LeadingBlank", " Masse"},
                                           NameRow{"Prefix", "Mass"}),
                         test::RowName());

// Numbers count per group, so all three entries have number 1. A lookup by number alone would take
// X for main row 1 and additional row 1, and A and B would be missing.
TEST_F(Classification, ASpecialEntryNeverStandsInForAMainRowOfTheSameNumber) {
  SetMain(t_, {Def("A", "STRING", "a", false)});
  SetAdditional(t_, {Def("B", "STRING", "b", false)});
  List(t_, "X", "x");  // special number 1
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"X", "x", "STRING", "", false, 1, G::Special},
                                         Ent{"A", "a", "STRING", "a", false, 1, G::Main},
                                         Ent{"B", "b", "STRING", "b", false, 1, G::Additional}));
}

TEST_F(Classification, AListedValueIsKeptEvenWhenItsDefinitionHasADefault) {
  SetMain(t_, {Def("A", "STRING", "Vorgabe", false)});
  // An empty listed value is still a value: it must not be replaced by the default Vorgabe.
  List(t_, "A", "");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"A", "", "STRING", "", false, 1, G::Main}));
}

TEST_F(Classification, TablesOf32767EntriesStillFit) {
  std::vector<std::string> names;
  // All names are in place before the first view is taken, because a growing vector moves its
  // strings and would leave earlier views dangling.
  for (int i = 1; i <= 1000; ++i) names.push_back("D" + std::to_string(i));
  std::vector<data::Definition> main;
  for (const std::string& name : names) main.push_back(Def(name, "STRING", "", false));
  SetMain(t_, std::move(main));
  // None of these names is defined, so the 31767 listed entries all become special, and the 1000
  // definitions bring the table to exactly 32767.
  for (int i = 1; i <= data::kMaxRows - 1000; ++i) List(t_, "S" + std::to_string(i), "w");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_EQ(t_.EntryCount(), data::kMaxRows);
  EXPECT_EQ(t_.SpecialCount(), data::kMaxRows - 1000);
  ExpectInvariants(t_);
}

// The two files together hold too many parameters: the message names both.
TEST_F(Classification, CompletionBeyond32767EntriesStops) {
  SetMain(t_, {Def("FEHLT", "STRING", "", false)});
  // The listing alone still fits. Adding the unlisted FEHLT would make entry 32768, so the error
  // has to come from the completion.
  for (int i = 1; i <= data::kMaxRows; ++i) List(t_, "S" + std::to_string(i), "w");
  const std::string message =
      test::UserErrorMessage([&] { data::ClassifyEntries(t_, "liste.inf", "def.dat"); });
  EXPECT_NE(message.find("Die Parameterliste „liste.inf“ und die Definitionsdatei „def.dat“ "
                         "ergeben zusammen mehr als 32767 Parameter"),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace paramkey
