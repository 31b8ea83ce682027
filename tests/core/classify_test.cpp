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

using G = ParamGroup;

struct Ent {
  std::u16string name, text, type, defaultValue;
  bool designate;
  int number;
  G group;
  bool operator==(const Ent&) const = default;
};

void PrintTo(const Ent& e, std::ostream* os) {
  *os << "{" << text::ToUtf8(e.name) << ", \"" << text::ToUtf8(e.text) << "\", "
      << text::ToUtf8(e.type) << ", \"" << text::ToUtf8(e.defaultValue) << "\", "
      << (e.designate ? "J" : "-") << ", " << e.number << ", group " << static_cast<int>(e.group)
      << "}";
}

std::vector<Ent> EntriesOf(const ParamTables& tables) {
  std::vector<Ent> out;
  for (const ParamRecord& r : tables.Entries())
    out.push_back({r.Name, r.Value, r.Type, r.Default, r.Designate, r.Number, r.Group});
  return out;
}

Definition Def(std::u16string name, std::u16string type, std::u16string defaultValue,
               bool designate) {
  // The caption must never reach an entry.
  return {std::move(name), u"Beschriftung", std::move(type), std::move(defaultValue), designate};
}

void SetMain(ParamTables& tables, std::vector<Definition> main) {
  tables.SetDefinitions(std::move(main), tables.AdditionalDefinitions());
}
void SetAdditional(ParamTables& tables, std::vector<Definition> additional) {
  tables.SetDefinitions(tables.MainDefinitions(), std::move(additional));
}

void List(ParamTables& tables, std::u16string name, std::u16string value) {
  tables.AppendListed(std::move(name), std::move(value));
}

// What every later step relies on: each definition row and special number has an entry of
// its group, and the first such entry carries that row's type and flag.
void ExpectInvariants(const ParamTables& tables) {
  for (const ParamRecord& e : tables.Entries()) {
    EXPECT_NE(e.Group, G::Unassigned) << text::ToUtf8(e.Name);
    EXPECT_GE(e.Number, 1) << text::ToUtf8(e.Name);
  }
  for (G group : {G::Main, G::Additional}) {
    const auto& defs = tables.Definitions(group);
    for (int i = 1; i <= static_cast<int>(defs.size()); ++i) {
      const int row = tables.FindEntry(group, i);
      ASSERT_NE(row, 0) << "group " << static_cast<int>(group) << " row " << i;
      EXPECT_EQ(tables.Entry(row).Type, defs[i - 1].Type);
      EXPECT_EQ(tables.Entry(row).Designate, defs[i - 1].Designate);
    }
  }
  for (int k = 1; k <= tables.SpecialCount(); ++k) EXPECT_NE(tables.FindEntry(G::Special, k), 0);
  EXPECT_EQ(tables.FindEntry(G::Special, tables.SpecialCount() + 1), 0);
}

class Classification : public ::testing::Test {
 protected:
  // The definitions of the worked example: MASSE stands in both tables.
  void ExampleDefinitions() {
    SetMain(t, {Def(u"MAT", u"STRING", u"S235", true), Def(u"MASSE", u"REAL NUMBER", u"0", false),
                Def(u"PRUEFER", u"STRING", u"", true)});
    SetAdditional(
        t, {Def(u"OBERFL", u"STRING", u"N8", false), Def(u"MASSE", u"REAL NUMBER", u"1", true)});
  }
  ParamTables t;
};

TEST_F(Classification, WorkedExampleGivesSevenEntries) {
  ExampleDefinitions();
  List(t, u"MASSE", u"12.5");
  List(t, u"KUNDE", u"K1");
  List(t, u"MAT", u"S355");
  List(t, u"NOTIZ", u"abc");

  ClassifyEntries(t);

  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"MASSE", u"12.5", u"REAL NUMBER", u"", true, 2, G::Additional},
                          Ent{u"KUNDE", u"K1", u"STRING", u"", false, 1, G::Special},
                          Ent{u"MAT", u"S355", u"STRING", u"", true, 1, G::Main},
                          Ent{u"NOTIZ", u"abc", u"STRING", u"", false, 2, G::Special},
                          Ent{u"MASSE", u"0", u"REAL NUMBER", u"0", false, 2, G::Main},
                          Ent{u"PRUEFER", u"", u"STRING", u"", true, 3, G::Main},
                          Ent{u"OBERFL", u"N8", u"STRING", u"N8", false, 1, G::Additional}));
  EXPECT_EQ(t.SpecialCount(), 2);
  ExpectInvariants(t);
}

TEST_F(Classification, EmptyListingGivesEveryDefinitionWithItsDefault) {
  ExampleDefinitions();
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"MAT", u"S235", u"STRING", u"S235", true, 1, G::Main},
                          Ent{u"MASSE", u"0", u"REAL NUMBER", u"0", false, 2, G::Main},
                          Ent{u"PRUEFER", u"", u"STRING", u"", true, 3, G::Main},
                          Ent{u"OBERFL", u"N8", u"STRING", u"N8", false, 1, G::Additional},
                          Ent{u"MASSE", u"1", u"REAL NUMBER", u"1", true, 2, G::Additional}));
  EXPECT_EQ(t.SpecialCount(), 0);
  ExpectInvariants(t);
}

TEST_F(Classification, EmptyListingWithoutMainDefinitionsGivesTheAdditionalOnes) {
  SetAdditional(t,
                {Def(u"OBERFL", u"STRING", u"N8", false), Def(u"ZEICHNER", u"STRING", u"-", true)});
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"OBERFL", u"N8", u"STRING", u"N8", false, 1, G::Additional},
                          Ent{u"ZEICHNER", u"-", u"STRING", u"-", true, 2, G::Additional}));
  ExpectInvariants(t);
}

TEST_F(Classification, NothingListedAndNothingDefinedGivesAnEmptyTable) {
  ClassifyEntries(t);
  EXPECT_EQ(t.EntryCount(), 0);
  EXPECT_EQ(t.SpecialCount(), 0);
}

TEST_F(Classification, OnlySpecialsListedWithoutDefinitions) {
  List(t, u"X", u"1");
  List(t, u"Y", u"2");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"X", u"1", u"STRING", u"", false, 1, G::Special},
                                        Ent{u"Y", u"2", u"STRING", u"", false, 2, G::Special}));
  ExpectInvariants(t);
}

TEST_F(Classification, TheLastOfSeveralMainRowsWithTheNameWins) {
  SetMain(t, {Def(u"A", u"STRING", u"a1", false), Def(u"B", u"STRING", u"b", false),
              Def(u"A", u"INTEGER", u"7", true)});
  List(t, u"A", u"listed");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"A", u"listed", u"INTEGER", u"", true, 3, G::Main},
                                        Ent{u"A", u"a1", u"STRING", u"a1", false, 1, G::Main},
                                        Ent{u"B", u"b", u"STRING", u"b", false, 2, G::Main}));
  ExpectInvariants(t);
}

TEST_F(Classification, TheLastOfSeveralAdditionalRowsWinsOverAnyMainRow) {
  SetMain(t, {Def(u"A", u"STRING", u"m", true)});
  SetAdditional(t, {Def(u"A", u"INTEGER", u"z1", false), Def(u"A", u"YES NO", u"z2", true)});
  List(t, u"A", u"listed");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"A", u"listed", u"YES NO", u"", true, 2, G::Additional},
                          Ent{u"A", u"m", u"STRING", u"m", true, 1, G::Main},
                          Ent{u"A", u"z1", u"INTEGER", u"z1", false, 1, G::Additional}));
  ExpectInvariants(t);
}

TEST_F(Classification, ADefinedParameterListedTwiceIsNotAppendedAndTheFirstIsFound) {
  SetMain(t, {Def(u"A", u"STRING", u"d", true)});
  List(t, u"A", u"erste");
  List(t, u"A", u"zweite");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"A", u"erste", u"STRING", u"", true, 1, G::Main},
                                        Ent{u"A", u"zweite", u"STRING", u"", true, 1, G::Main}));
  EXPECT_EQ(t.FindEntry(G::Main, 1), 1);
}

TEST_F(Classification, AnUndefinedParameterListedTwiceGivesTwoConsecutiveSpecials) {
  List(t, u"X", u"1");
  List(t, u"X", u"2");
  ClassifyEntries(t);
  EXPECT_EQ(t.Entry(1).Number, 1);
  EXPECT_EQ(t.Entry(2).Number, 2);
  EXPECT_EQ(t.SpecialCount(), 2);
}

struct NameRow {
  const char* name;
  std::u16string listed;
};

class NamesMatchExactly : public ::testing::TestWithParam<NameRow> {};

// A name that differs in any way becomes special, and the definition row is appended.
TEST_P(NamesMatchExactly, OrTheListedEntryBecomesSpecial) {
  ParamTables t;
  SetMain(t, {Def(u"Masse", u"REAL NUMBER", u"0", true)});
  List(t, GetParam().listed, u"5");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{GetParam().listed, u"5", u"STRING", u"", false, 1, G::Special},
                          Ent{u"Masse", u"0", u"REAL NUMBER", u"0", true, 1, G::Main}));
}

INSTANTIATE_TEST_SUITE_P(Table, NamesMatchExactly,
                         ::testing::Values(NameRow{"UpperCase", u"MASSE"},
                                           NameRow{"LowerCase", u"masse"},
                                           NameRow{"TrailingBlank", u"Masse "},
                                           NameRow{"LeadingBlank", u" Masse"},
                                           NameRow{"Prefix", u"Mass"}),
                         test::RowName());

TEST_F(Classification, ASpecialEntryNeverStandsInForAMainRowOfTheSameNumber) {
  SetMain(t, {Def(u"A", u"STRING", u"a", false)});
  SetAdditional(t, {Def(u"B", u"STRING", u"b", false)});
  List(t, u"X", u"x");  // special number 1
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"X", u"x", u"STRING", u"", false, 1, G::Special},
                                        Ent{u"A", u"a", u"STRING", u"a", false, 1, G::Main},
                                        Ent{u"B", u"b", u"STRING", u"b", false, 1, G::Additional}));
}

TEST_F(Classification, AListedValueIsKeptEvenWhenItsDefinitionHasADefault) {
  SetMain(t, {Def(u"A", u"STRING", u"Vorgabe", false)});
  List(t, u"A", u"");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"A", u"", u"STRING", u"", false, 1, G::Main}));
}

TEST_F(Classification, TablesOf32767EntriesStillFit) {
  std::vector<Definition> main;
  for (int i = 1; i <= 1000; ++i)
    main.push_back(Def(u"D" + test::U16(std::to_string(i)), u"STRING", u"", false));
  SetMain(t, std::move(main));
  for (int i = 1; i <= kMaxRows - 1000; ++i) List(t, u"S" + test::U16(std::to_string(i)), u"w");
  ClassifyEntries(t);
  EXPECT_EQ(t.EntryCount(), kMaxRows);
  EXPECT_EQ(t.SpecialCount(), kMaxRows - 1000);
  ExpectInvariants(t);
}

// The message names both files; the session words it (session_test).
TEST_F(Classification, CompletionBeyond32767EntriesStops) {
  SetMain(t, {Def(u"FEHLT", u"STRING", u"", false)});
  for (int i = 1; i <= kMaxRows; ++i) List(t, u"S" + test::U16(std::to_string(i)), u"w");
  EXPECT_THROW(ClassifyEntries(t), TableFullError);
}

}  // namespace
}  // namespace paramkey
