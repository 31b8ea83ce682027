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

struct Ent {
  std::u16string name, text, type, defaultValue;
  bool designate;
  std::u16string number;
  int group;
  bool operator==(const Ent&) const = default;
};

void PrintTo(const Ent& e, std::ostream* os) {
  *os << "{" << text::ToUtf8(e.name) << ", \"" << text::ToUtf8(e.text) << "\", "
      << text::ToUtf8(e.type) << ", \"" << text::ToUtf8(e.defaultValue) << "\", "
      << (e.designate ? "J" : "-") << ", " << text::ToUtf8(e.number) << ", group " << e.group
      << "}";
}

std::vector<Ent> EntriesOf(const ParamTables& tables) {
  std::vector<Ent> out;
  for (const ParamRecord& r : tables.Entries())
    out.push_back({r.Name, r.Text, r.Type, r.Default, r.Designate == kTrue, r.Number, r.Group});
  return out;
}

ParamRecord Definition(std::u16string name, std::u16string type, std::u16string defaultValue,
                       bool designate) {
  ParamRecord r;
  r.Name = std::move(name);
  r.Text = u"Beschriftung";  // the caption must never reach an entry
  r.Type = std::move(type);
  r.Default = std::move(defaultValue);
  r.Designate = designate ? kTrue : kFalse;
  return r;
}

void List(ParamTables& tables, std::u16string name, std::u16string value) {
  ParamRecord r;
  r.Name = std::move(name);
  r.Text = std::move(value);
  tables.AppendEntry(std::move(r));
}

// What every later step relies on: each definition row and special number has an entry of
// its group, and the first such entry carries that row's type and flag.
void ExpectInvariants(const ParamTables& tables) {
  for (const ParamRecord& e : tables.Entries()) {
    EXPECT_TRUE(e.Group == kMain || e.Group == kAdditional || e.Group == kSpecial)
        << text::ToUtf8(e.Name);
    EXPECT_FALSE(e.Number.empty()) << text::ToUtf8(e.Name);
  }
  for (int group : {kMain, kAdditional}) {
    const auto& defs = group == kMain ? tables.MainDefinitions : tables.AdditionalDefinitions;
    for (int i = 1; i <= static_cast<int>(defs.size()); ++i) {
      const int row = tables.FindEntry(group, i);
      ASSERT_NE(row, 0) << "group " << group << " row " << i;
      EXPECT_EQ(tables.Entry(row).Type, defs[i - 1].Type);
      EXPECT_EQ(tables.Entry(row).Designate, defs[i - 1].Designate);
    }
  }
  for (int k = 1; k <= tables.SpecialCount; ++k) EXPECT_NE(tables.FindEntry(kSpecial, k), 0);
  EXPECT_EQ(tables.FindEntry(kSpecial, tables.SpecialCount + 1), 0);
}

class Classification : public ::testing::Test {
 protected:
  // The definitions of the worked example: MASSE stands in both tables.
  void ExampleDefinitions() {
    t.MainDefinitions = {Definition(u"MAT", u"STRING", u"S235", true),
                         Definition(u"MASSE", u"REAL NUMBER", u"0", false),
                         Definition(u"PRUEFER", u"STRING", u"", true)};
    t.AdditionalDefinitions = {Definition(u"OBERFL", u"STRING", u"N8", false),
                               Definition(u"MASSE", u"REAL NUMBER", u"1", true)};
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
              ElementsAre(Ent{u"MASSE", u"12.5", u"REAL NUMBER", u"", true, u"2", kAdditional},
                          Ent{u"KUNDE", u"K1", u"STRING", u"", false, u"1", kSpecial},
                          Ent{u"MAT", u"S355", u"STRING", u"", true, u"1", kMain},
                          Ent{u"NOTIZ", u"abc", u"STRING", u"", false, u"2", kSpecial},
                          Ent{u"MASSE", u"0", u"REAL NUMBER", u"0", false, u"2", kMain},
                          Ent{u"PRUEFER", u"", u"STRING", u"", true, u"3", kMain},
                          Ent{u"OBERFL", u"N8", u"STRING", u"N8", false, u"1", kAdditional}));
  EXPECT_EQ(t.SpecialCount, 2);
  ExpectInvariants(t);
}

TEST_F(Classification, EmptyListingGivesEveryDefinitionWithItsDefault) {
  ExampleDefinitions();
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"MAT", u"S235", u"STRING", u"S235", true, u"1", kMain},
                          Ent{u"MASSE", u"0", u"REAL NUMBER", u"0", false, u"2", kMain},
                          Ent{u"PRUEFER", u"", u"STRING", u"", true, u"3", kMain},
                          Ent{u"OBERFL", u"N8", u"STRING", u"N8", false, u"1", kAdditional},
                          Ent{u"MASSE", u"1", u"REAL NUMBER", u"1", true, u"2", kAdditional}));
  EXPECT_EQ(t.SpecialCount, 0);
  ExpectInvariants(t);
}

TEST_F(Classification, EmptyListingWithoutMainDefinitionsGivesTheAdditionalOnes) {
  t.AdditionalDefinitions = {Definition(u"OBERFL", u"STRING", u"N8", false),
                             Definition(u"ZEICHNER", u"STRING", u"-", true)};
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"OBERFL", u"N8", u"STRING", u"N8", false, u"1", kAdditional},
                          Ent{u"ZEICHNER", u"-", u"STRING", u"-", true, u"2", kAdditional}));
  ExpectInvariants(t);
}

TEST_F(Classification, NothingListedAndNothingDefinedGivesAnEmptyTable) {
  ClassifyEntries(t);
  EXPECT_EQ(t.EntryCount(), 0);
  EXPECT_EQ(t.SpecialCount, 0);
}

TEST_F(Classification, OnlySpecialsListedWithoutDefinitions) {
  List(t, u"X", u"1");
  List(t, u"Y", u"2");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"X", u"1", u"STRING", u"", false, u"1", kSpecial},
                                        Ent{u"Y", u"2", u"STRING", u"", false, u"2", kSpecial}));
  ExpectInvariants(t);
}

TEST_F(Classification, TheLastOfSeveralMainRowsWithTheNameWins) {
  t.MainDefinitions = {Definition(u"A", u"STRING", u"a1", false),
                       Definition(u"B", u"STRING", u"b", false),
                       Definition(u"A", u"INTEGER", u"7", true)};
  List(t, u"A", u"listed");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"A", u"listed", u"INTEGER", u"", true, u"3", kMain},
                                        Ent{u"A", u"a1", u"STRING", u"a1", false, u"1", kMain},
                                        Ent{u"B", u"b", u"STRING", u"b", false, u"2", kMain}));
  ExpectInvariants(t);
}

TEST_F(Classification, TheLastOfSeveralAdditionalRowsWinsOverAnyMainRow) {
  t.MainDefinitions = {Definition(u"A", u"STRING", u"m", true)};
  t.AdditionalDefinitions = {Definition(u"A", u"INTEGER", u"z1", false),
                             Definition(u"A", u"YES NO", u"z2", true)};
  List(t, u"A", u"listed");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"A", u"listed", u"YES NO", u"", true, u"2", kAdditional},
                          Ent{u"A", u"m", u"STRING", u"m", true, u"1", kMain},
                          Ent{u"A", u"z1", u"INTEGER", u"z1", false, u"1", kAdditional}));
  ExpectInvariants(t);
}

TEST_F(Classification, ADefinedParameterListedTwiceIsNotAppendedAndTheFirstIsFound) {
  t.MainDefinitions = {Definition(u"A", u"STRING", u"d", true)};
  List(t, u"A", u"erste");
  List(t, u"A", u"zweite");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"A", u"erste", u"STRING", u"", true, u"1", kMain},
                                        Ent{u"A", u"zweite", u"STRING", u"", true, u"1", kMain}));
  EXPECT_EQ(t.FindEntry(kMain, 1), 1);
}

TEST_F(Classification, AnUndefinedParameterListedTwiceGivesTwoConsecutiveSpecials) {
  List(t, u"X", u"1");
  List(t, u"X", u"2");
  ClassifyEntries(t);
  EXPECT_EQ(t.Entry(1).Number, u"1");
  EXPECT_EQ(t.Entry(2).Number, u"2");
  EXPECT_EQ(t.SpecialCount, 2);
}

struct NameRow {
  const char* name;
  std::u16string listed;
};

class NamesMatchExactly : public ::testing::TestWithParam<NameRow> {};

// A name that differs in any way becomes special, and the definition row is appended.
TEST_P(NamesMatchExactly, OrTheListedEntryBecomesSpecial) {
  ParamTables t;
  t.MainDefinitions = {Definition(u"Masse", u"REAL NUMBER", u"0", true)};
  List(t, GetParam().listed, u"5");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{GetParam().listed, u"5", u"STRING", u"", false, u"1", kSpecial},
                          Ent{u"Masse", u"0", u"REAL NUMBER", u"0", true, u"1", kMain}));
}

INSTANTIATE_TEST_SUITE_P(Table, NamesMatchExactly,
                         ::testing::Values(NameRow{"UpperCase", u"MASSE"},
                                           NameRow{"LowerCase", u"masse"},
                                           NameRow{"TrailingBlank", u"Masse "},
                                           NameRow{"LeadingBlank", u" Masse"},
                                           NameRow{"Prefix", u"Mass"}),
                         test::RowName());

TEST_F(Classification, ASpecialEntryNeverStandsInForAMainRowOfTheSameNumber) {
  t.MainDefinitions = {Definition(u"A", u"STRING", u"a", false)};
  t.AdditionalDefinitions = {Definition(u"B", u"STRING", u"b", false)};
  List(t, u"X", u"x");  // special number 1
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t),
              ElementsAre(Ent{u"X", u"x", u"STRING", u"", false, u"1", kSpecial},
                          Ent{u"A", u"a", u"STRING", u"a", false, u"1", kMain},
                          Ent{u"B", u"b", u"STRING", u"b", false, u"1", kAdditional}));
}

TEST_F(Classification, AListedValueIsKeptEvenWhenItsDefinitionHasADefault) {
  t.MainDefinitions = {Definition(u"A", u"STRING", u"Vorgabe", false)};
  List(t, u"A", u"");
  ClassifyEntries(t);
  EXPECT_THAT(EntriesOf(t), ElementsAre(Ent{u"A", u"", u"STRING", u"", false, u"1", kMain}));
}

TEST_F(Classification, TablesOf32767EntriesStillFit) {
  for (int i = 1; i <= 1000; ++i)
    t.MainDefinitions.push_back(Definition(u"D" + RowNumberText(i), u"STRING", u"", false));
  for (int i = 1; i <= kMaxRows - 1000; ++i) List(t, u"S" + RowNumberText(i), u"w");
  ClassifyEntries(t);
  EXPECT_EQ(t.EntryCount(), kMaxRows);
  EXPECT_EQ(t.SpecialCount, kMaxRows - 1000);
  ExpectInvariants(t);
}

TEST_F(Classification, CompletionBeyond32767EntriesStopsWithAMessage) {
  t.MainDefinitions = {Definition(u"FEHLT", u"STRING", u"", false)};
  for (int i = 1; i <= kMaxRows; ++i) List(t, u"S" + RowNumberText(i), u"w");
  const std::string message = test::UserErrorMessage([&] { ClassifyEntries(t); });
  EXPECT_THAT(message,
              AllOf(HasSubstr("Parameterliste und Definitionsdatei"), HasSubstr("mehr als 32767")));
}

}  // namespace
}  // namespace paramkey
