#include "data/param_tables.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace paramkey {
namespace {

ParamRecord Classified(std::u16string name, int16_t group, std::u16string number) {
  ParamRecord r;
  r.Name = std::move(name);
  r.Group = group;
  r.Number = std::move(number);
  return r;
}

TEST(ParamRecord, StartsBlank) {
  const ParamRecord r;
  EXPECT_TRUE(r.Name.empty() && r.Text.empty() && r.Type.empty() && r.Default.empty() &&
              r.Number.empty());
  EXPECT_EQ(r.Designate, kFalse);
  EXPECT_EQ(r.Group, kUnassigned);
}

struct LookupRow {
  const char* name;
  std::u16string number;  // as stored in the entry
  int group;              // looked up
  int row;                // looked up
  bool found;
};

class LookupByGroupAndNumber : public ::testing::TestWithParam<LookupRow> {};

// The row number is compared as a number, never as text, and the group must match too.
TEST_P(LookupByGroupAndNumber, ComparesTheNumberNumerically) {
  ParamTables tables;
  tables.AppendEntry(Classified(u"X", kMain, GetParam().number));
  EXPECT_EQ(tables.FindEntry(GetParam().group, GetParam().row), GetParam().found ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LookupByGroupAndNumber,
                         ::testing::Values(LookupRow{"SameNumber", u"3", kMain, 3, true},
                                           LookupRow{"LeadingZero", u"03", kMain, 3, true},
                                           LookupRow{"TrailingFraction", u"3.0", kMain, 3, true},
                                           LookupRow{"OtherNumber", u"3", kMain, 4, false},
                                           LookupRow{"ThirtyIsNotThree", u"30", kMain, 3, false},
                                           LookupRow{"OtherGroup", u"3", kAdditional, 3, false},
                                           LookupRow{"SpecialGroupSameNumber", u"3", kSpecial, 3,
                                                     false},
                                           LookupRow{"Fraction", u"2.5", kMain, 2, false},
                                           LookupRow{"NotANumber", u"drei", kMain, 3, false},
                                           LookupRow{"LastRow", u"32767", kMain, 32767, true},
                                           LookupRow{"RowZero", u"0", kMain, 0, false}),
                         test::RowName());

TEST(ParamTables, TheFirstOfSeveralMatchingEntriesIsFound) {
  ParamTables tables;
  tables.AppendEntry(Classified(u"A", kSpecial, u"2"));
  tables.AppendEntry(Classified(u"B", kMain, u"2"));
  tables.AppendEntry(Classified(u"C", kMain, u"2"));
  tables.AppendEntry(Classified(u"D", kMain, u"1"));
  EXPECT_EQ(tables.FindEntry(kMain, 2), 2);
  EXPECT_EQ(tables.FindEntry(kMain, 1), 4);
  EXPECT_EQ(tables.FindEntry(kSpecial, 2), 1);
}

TEST(ParamTables, AnUnclassifiedEntryKeepsGroupZeroAndIsFoundByNoGroup) {
  ParamTables tables;
  ParamRecord listed;
  listed.Name = u"A";
  listed.Number = u"1";  // even with a number it belongs to no group yet
  tables.AppendEntry(listed);
  EXPECT_EQ(tables.Entry(1).Group, kUnassigned);
  for (int group : {kMain, kAdditional, kSpecial}) EXPECT_EQ(tables.FindEntry(group, 1), 0);
}

TEST(ParamTables, AssignedEntriesAreFoundUnderTheirNewGroupAndNumber) {
  ParamTables tables;
  ParamRecord listed;
  listed.Name = u"A";
  tables.AppendEntry(listed);
  tables.AppendEntry(listed);
  tables.Assign(1, kAdditional, u"7", u"INTEGER", kTrue);
  tables.Assign(2, kAdditional, u"7", u"STRING", kFalse);
  EXPECT_EQ(tables.FindEntry(kAdditional, 7), 1);
  EXPECT_EQ(tables.Entry(1).Type, u"INTEGER");
  EXPECT_EQ(tables.Entry(1).Designate, kTrue);
}

TEST(ParamTables, EmptyingTheEntriesAlsoEmptiesTheLookup) {
  ParamTables tables;
  tables.AppendEntry(Classified(u"A", kMain, u"1"));
  tables.ClearEntries();
  EXPECT_EQ(tables.EntryCount(), 0);
  EXPECT_EQ(tables.FindEntry(kMain, 1), 0);
  tables.AppendEntry(Classified(u"B", kMain, u"1"));
  EXPECT_EQ(tables.FindEntry(kMain, 1), 1);
}

TEST(ParamTables, EditedValuesAndFlagsKeepTheLookup) {
  ParamTables tables;
  tables.AppendEntry(Classified(u"A", kMain, u"1"));
  tables.SetEntryText(1, u"neu");
  tables.SetEntryDesignate(1, kTrue);
  EXPECT_EQ(tables.FindEntry(kMain, 1), 1);
  EXPECT_EQ(tables.Entry(1).Text, u"neu");
  EXPECT_EQ(tables.Entry(1).Designate, kTrue);
}

TEST(ParamTables, EmptyDefinitionTablesCountZero) {
  const ParamTables tables;
  EXPECT_EQ(tables.MainCount(), 0);
  EXPECT_EQ(tables.AdditionalCount(), 0);
  EXPECT_EQ(tables.EntryCount(), 0);
}

TEST(RowNumberText, IsDecimalWithoutSignBlankOrLeadingZero) {
  EXPECT_EQ(RowNumberText(1), u"1");
  EXPECT_EQ(RowNumberText(12), u"12");
  EXPECT_EQ(RowNumberText(100), u"100");
  EXPECT_EQ(RowNumberText(32767), u"32767");
}

}  // namespace
}  // namespace paramkey
