#include "data/classify.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "test_support.h"

namespace paramkey {
namespace {
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using G = data::ParamGroup;

struct Ent {
  std::string name, text, type, defaultValue;
  bool designate;
  int number;
  G group;
  bool operator==(const Ent&) const = default;
};

void PrintTo(const Ent& e, std::ostream* os) {
  *os << "{" << text::BytesToUtf8(e.name) << ", \"" << text::BytesToUtf8(e.text) << "\", "
      << text::BytesToUtf8(e.type) << ", \"" << text::BytesToUtf8(e.defaultValue) << "\", "
      << (e.designate ? "J" : "-") << ", " << e.number << ", group " << static_cast<int>(e.group)
      << "}";
}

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

void SetMain(data::ParamTables& tables, std::vector<data::Definition> main) {
  tables.SetDefinitions(std::move(main), tables.AdditionalDefinitions());
}
void SetAdditional(data::ParamTables& tables, std::vector<data::Definition> additional) {
  tables.SetDefinitions(tables.MainDefinitions(), std::move(additional));
}

void List(data::ParamTables& tables, std::string_view name, std::string_view value) {
  tables.AppendListed(name, value);
}

// What every later step relies on: each definition row and special number has an entry of
// its group, and the first such entry carries that row's type and flag.
void ExpectInvariants(const data::ParamTables& tables) {
  for (const data::ParamRecord& e : tables.Entries()) {
    EXPECT_NE(e.group, G::Unassigned) << text::BytesToUtf8(e.name);
    EXPECT_GE(e.number, 1) << text::BytesToUtf8(e.name);
  }
  for (G group : {G::Main, G::Additional}) {
    const auto& defs = tables.Definitions(group);
    for (int i = 1; i <= static_cast<int>(defs.size()); ++i) {
      const int row = tables.FindEntry(group, i);
      ASSERT_NE(row, 0) << "group " << static_cast<int>(group) << " row " << i;
      EXPECT_EQ(tables.Entry(row).type, defs[i - 1].type);
      EXPECT_EQ(tables.Entry(row).designate, defs[i - 1].designate);
    }
  }
  for (int k = 1; k <= tables.SpecialCount(); ++k) EXPECT_NE(tables.FindEntry(G::Special, k), 0);
  EXPECT_EQ(tables.FindEntry(G::Special, tables.SpecialCount() + 1), 0);
}

class Classification : public ::testing::Test {
 protected:
  // The definitions of the worked example: MASSE stands in both tables.
  void ExampleDefinitions() {
    SetMain(t_, {Def("MAT", "STRING", "S235", true), Def("MASSE", "REAL NUMBER", "0", false),
                 Def("PRUEFER", "STRING", "", true)});
    SetAdditional(t_,
                  {Def("OBERFL", "STRING", "N8", false), Def("MASSE", "REAL NUMBER", "1", true)});
  }
  data::ParamTables t_;
};

TEST_F(Classification, WorkedExampleGivesSevenEntries) {
  ExampleDefinitions();
  List(t_, "MASSE", "12.5");
  List(t_, "KUNDE", "K1");
  List(t_, "MAT", "S355");
  List(t_, "NOTIZ", "abc");

  data::ClassifyEntries(t_, "param.inf", "param.dat");

  EXPECT_THAT(EntriesOf(t_),
              ElementsAre(Ent{"MASSE", "12.5", "REAL NUMBER", "", true, 2, G::Additional},
                          Ent{"KUNDE", "K1", "STRING", "", false, 1, G::Special},
                          Ent{"MAT", "S355", "STRING", "", true, 1, G::Main},
                          Ent{"NOTIZ", "abc", "STRING", "", false, 2, G::Special},
                          Ent{"MASSE", "0", "REAL NUMBER", "0", false, 2, G::Main},
                          Ent{"PRUEFER", "", "STRING", "", true, 3, G::Main},
                          Ent{"OBERFL", "N8", "STRING", "N8", false, 1, G::Additional}));
  EXPECT_EQ(t_.SpecialCount(), 2);
  ExpectInvariants(t_);
}

TEST_F(Classification, EmptyListingGivesEveryDefinitionWithItsDefault) {
  ExampleDefinitions();
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_),
              ElementsAre(Ent{"MAT", "S235", "STRING", "S235", true, 1, G::Main},
                          Ent{"MASSE", "0", "REAL NUMBER", "0", false, 2, G::Main},
                          Ent{"PRUEFER", "", "STRING", "", true, 3, G::Main},
                          Ent{"OBERFL", "N8", "STRING", "N8", false, 1, G::Additional},
                          Ent{"MASSE", "1", "REAL NUMBER", "1", true, 2, G::Additional}));
  EXPECT_EQ(t_.SpecialCount(), 0);
  ExpectInvariants(t_);
}

TEST_F(Classification, EmptyListingWithoutMainDefinitionsGivesTheAdditionalOnes) {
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

TEST_F(Classification, OnlySpecialsListedWithoutDefinitions) {
  List(t_, "X", "1");
  List(t_, "Y", "2");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"X", "1", "STRING", "", false, 1, G::Special},
                                         Ent{"Y", "2", "STRING", "", false, 2, G::Special}));
  ExpectInvariants(t_);
}

TEST_F(Classification, TheLastOfSeveralMainRowsWithTheNameWins) {
  SetMain(t_, {Def("A", "STRING", "a1", false), Def("B", "STRING", "b", false),
               Def("A", "INTEGER", "7", true)});
  List(t_, "A", "listed");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"A", "listed", "INTEGER", "", true, 3, G::Main},
                                         Ent{"A", "a1", "STRING", "a1", false, 1, G::Main},
                                         Ent{"B", "b", "STRING", "b", false, 2, G::Main}));
  ExpectInvariants(t_);
}

TEST_F(Classification, TheLastOfSeveralAdditionalRowsWinsOverAnyMainRow) {
  SetMain(t_, {Def("A", "STRING", "m", true)});
  SetAdditional(t_, {Def("A", "INTEGER", "z1", false), Def("A", "YES NO", "z2", true)});
  List(t_, "A", "listed");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"A", "listed", "YES NO", "", true, 2, G::Additional},
                                         Ent{"A", "m", "STRING", "m", true, 1, G::Main},
                                         Ent{"A", "z1", "INTEGER", "z1", false, 1, G::Additional}));
  ExpectInvariants(t_);
}

TEST_F(Classification, ADefinedParameterListedTwiceIsNotAppendedAndTheFirstIsFound) {
  SetMain(t_, {Def("A", "STRING", "d", true)});
  List(t_, "A", "erste");
  List(t_, "A", "zweite");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"A", "erste", "STRING", "", true, 1, G::Main},
                                         Ent{"A", "zweite", "STRING", "", true, 1, G::Main}));
  EXPECT_EQ(t_.FindEntry(G::Main, 1), 1);
}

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

INSTANTIATE_TEST_SUITE_P(Table, NamesMatchExactly,
                         ::testing::Values(NameRow{"UpperCase", "MASSE"},
                                           NameRow{"LowerCase", "masse"},
                                           NameRow{"TrailingBlank", "Masse "},
                                           NameRow{"LeadingBlank", " Masse"},
                                           NameRow{"Prefix", "Mass"}),
                         test::RowName());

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
  List(t_, "A", "");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_THAT(EntriesOf(t_), ElementsAre(Ent{"A", "", "STRING", "", false, 1, G::Main}));
}

TEST_F(Classification, TablesOf32767EntriesStillFit) {
  std::vector<std::string> names;
  for (int i = 1; i <= 1000; ++i) names.push_back("D" + std::to_string(i));
  std::vector<data::Definition> main;
  for (const std::string& name : names) main.push_back(Def(name, "STRING", "", false));
  SetMain(t_, std::move(main));
  for (int i = 1; i <= data::kMaxRows - 1000; ++i) List(t_, "S" + std::to_string(i), "w");
  data::ClassifyEntries(t_, "param.inf", "param.dat");
  EXPECT_EQ(t_.EntryCount(), data::kMaxRows);
  EXPECT_EQ(t_.SpecialCount(), data::kMaxRows - 1000);
  ExpectInvariants(t_);
}

// The two files together hold too many parameters: the message names both.
TEST_F(Classification, CompletionBeyond32767EntriesStops) {
  SetMain(t_, {Def("FEHLT", "STRING", "", false)});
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
