/*
 * Checks the tables that hold parameter definitions and the entries made from a listing, a
 * definition or a special. A test sets definitions where it needs them, appends entries,
 * classifies them with AssignDefined or AssignSpecial, and then looks them up by group and number.
 * An entry is addressed by an index that starts at 1, and a lookup that finds nothing gives 0;
 * that index is separate from the number the entry has inside its group. The later tests follow
 * values through edits and ask where they came from.
 */
#include "data/param_tables.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace paramkey {
namespace {

using G = data::ParamGroup;

// Tables whose main section defines `count` parameters D1, D2, …, flagged as `designate`.
data::ParamTables WithMainDefinitions(int count, bool designate = false) {
  std::vector<std::string> names;  // until the tables copy them
  for (int i = 1; i <= count; ++i) names.push_back("D" + std::to_string(i));
  std::vector<data::Definition> main;
  // All names stand in the vector before the first definition is built, so no later push_back can
  // move a string that a definition may refer to.
  for (const std::string& name : names) main.push_back({name, "", "INTEGER", "0", designate});
  data::ParamTables tables;
  tables.SetDefinitions(std::move(main), {});
  return tables;
}

TEST(ParamRecord, StartsBlank) {
  const data::ParamRecord r;
  EXPECT_TRUE(r.name.empty() && r.value.empty() && r.type.empty() && r.defaultValue.empty());
  EXPECT_EQ(r.number, 0);
  EXPECT_FALSE(r.designate);
  EXPECT_EQ(r.group, G::Unassigned);
}

struct LookupRow {
  const char* name;
  int number;  // the main definition row the entry is classified as
  G group;     // looked up
  int row;     // looked up
  bool found;
};

class LookupByGroupAndNumber : public ::testing::TestWithParam<LookupRow> {};

// The group must match as well as the number.
TEST_P(LookupByGroupAndNumber, FindsOnlyTheEntryOfThatGroupAndNumber) {
  // With kMaxRows definitions one setup serves the numbers 3, 30 and 32767 used by the rows below.
  data::ParamTables tables = WithMainDefinitions(data::kMaxRows);
  tables.AppendListed("X", "");
  tables.AssignDefined(1, G::Main, GetParam().number);
  // Only one entry is appended, so a hit can only be index 1 and a miss is 0.
  EXPECT_EQ(tables.FindEntry(GetParam().group, GetParam().row), GetParam().found ? 1 : 0);
}

// ThirtyIsNotThree would fail for a lookup that compares the numbers as text from the front.
// RowZero makes sure that 0, which is also the number of a blank record, does not find an entry
// classified as 3.
INSTANTIATE_TEST_SUITE_P(Table, LookupByGroupAndNumber,
                         ::testing::Values(LookupRow{"SameNumber", 3, G::Main, 3, true},
                                           LookupRow{"OtherNumber", 3, G::Main, 4, false},
                                           LookupRow{"ThirtyIsNotThree", 30, G::Main, 3, false},
                                           LookupRow{"OtherGroup", 3, G::Additional, 3, false},
                                           LookupRow{"SpecialGroupSameNumber", 3, G::Special, 3,
                                                     false},
                                           LookupRow{"LastRow", 32767, G::Main, 32767, true},
                                           LookupRow{"RowZero", 3, G::Main, 0, false}),
                         test::RowName());

TEST(ParamTables, TheFirstOfSeveralMatchingEntriesIsFound) {
  data::ParamTables tables = WithMainDefinitions(2);
  for (const char* name : {"A", "B", "C", "D", "E"}) tables.AppendListed(name, "");
  tables.AssignSpecial(1);
  tables.AssignSpecial(2);
  // Entries 3 and 4 both stand for main row 2, and the lookup gives 3, the lower index. Entry 2 is
  // special number 2 and must not answer for the main group.
  tables.AssignDefined(3, G::Main, 2);
  tables.AssignDefined(4, G::Main, 2);
  tables.AssignDefined(5, G::Main, 1);
  EXPECT_EQ(tables.FindEntry(G::Main, 2), 3);
  EXPECT_EQ(tables.FindEntry(G::Main, 1), 5);
  EXPECT_EQ(tables.FindEntry(G::Special, 2), 2);
}

TEST(ParamTables, AnUnclassifiedEntryKeepsGroupZeroAndIsFoundByNoGroup) {
  data::ParamTables tables;
  tables.AppendListed("A", "a");
  EXPECT_EQ(tables.Entry(1).group, G::Unassigned);
  // The number asked for equals the entry's own index, so a lookup that mixed up the two would
  // show here.
  for (G group : data::kListedGroups) EXPECT_EQ(tables.FindEntry(group, 1), 0);
}

TEST(ParamTables, ADefinedEntryTakesTypeAndFlagOfItsDefinition) {
  data::ParamTables tables = WithMainDefinitions(7, true);
  tables.AppendListed("A", "a");
  // The entry is called A and the definition D7: the assignment goes by the row alone. It takes
  // over type and flag but leaves the listed value a, not the default 0.
  tables.AssignDefined(1, G::Main, 7);
  EXPECT_EQ(tables.FindEntry(G::Main, 7), 1);
  EXPECT_EQ(tables.Entry(1).type, "INTEGER");
  EXPECT_TRUE(tables.Entry(1).designate);
  EXPECT_EQ(tables.Entry(1).value, "a");
}

// Specials are numbered one after the other, whether classified or added.
TEST(ParamTables, SpecialsCountThemselves) {
  data::ParamTables tables;
  tables.AppendListed("A", "");
  tables.AppendListed("B", "");
  tables.AssignSpecial(1);
  tables.AssignSpecial(2);
  // AddSpecial gives the index of the new entry. The entry's number continues after the two
  // classified specials, so it is 3 as well.
  const int added = tables.AddSpecial("NEU", "YES NO");
  EXPECT_EQ(tables.SpecialCount(), 3);
  EXPECT_EQ(tables.RowCount(G::Special), 3);
  EXPECT_EQ(tables.Entry(added).number, 3);
  EXPECT_EQ(tables.Entry(added).type, "YES NO");
  EXPECT_EQ(tables.Entry(1).type, "STRING");
  EXPECT_EQ(tables.FindEntry(G::Special, 3), added);
}

TEST(ParamTables, ADefaultEntryCopiesItsDefinition) {
  data::ParamTables tables = WithMainDefinitions(2, true);
  // The tables held no entry before, so the index returned is 1 although the entry's number is 2.
  const int row = tables.AppendDefault(G::Main, 2);
  const data::ParamRecord& e = tables.Entry(row);
  EXPECT_EQ(e.name, "D2");
  EXPECT_EQ(e.value, "0");
  EXPECT_EQ(e.defaultValue, "0");
  EXPECT_EQ(e.number, 2);
  EXPECT_TRUE(e.designate);
  EXPECT_EQ(tables.FindEntry(G::Main, 2), row);
}

TEST(ParamTables, EditedValuesAndFlagsKeepTheLookup) {
  data::ParamTables tables;
  tables.AddSpecial("A", "STRING");
  tables.SetEntryValue(1, "neu");
  tables.SetEntryDesignate(1, true);
  EXPECT_EQ(tables.FindEntry(G::Special, 1), 1);
  EXPECT_EQ(tables.Entry(1).value, "neu");
  EXPECT_TRUE(tables.Entry(1).designate);
}

// Where a value came from has one answer: the listing's value (also once put back), else
// the definition's default, else typed in this run.
TEST(ParamTables, AValueComesFromTheListingTheDefaultOrThisRun) {
  data::ParamTables t = WithMainDefinitions(2);  // each with the default 0
  t.AppendListed("D1", "1");
  t.AssignDefined(1, G::Main, 1);
  t.AppendDefault(G::Main, 2);
  const auto origins = [&] { return std::pair(t.Origin(1), t.Origin(2)); };
  using O = data::ValueOrigin;
  EXPECT_EQ(origins(), std::pair(O::Listing, O::Preset));
  t.SetEntryValue(1, "2");
  t.SetEntryValue(2, "x");
  EXPECT_EQ(origins(), std::pair(O::Typed, O::Typed));
  t.SetEntryValue(1, "1");
  t.SetEntryValue(2, "0");
  EXPECT_EQ(origins(), std::pair(O::Listing, O::Preset));
  // The listing gave 1 and the definition's default is 0, so typing 0 makes entry 1 a preset
  // although it was listed.
  t.SetEntryValue(1, "0");
  EXPECT_EQ(t.Origin(1), O::Preset);
  EXPECT_EQ(data::OriginOf("a", "a", "a"), O::Listing) << "the listing's value comes first";
  // An empty value with neither a listing nor a default counts as typed: a missing source is not
  // the same as an empty one.
  EXPECT_EQ(data::OriginOf("", std::nullopt, std::nullopt), O::Typed);
}

// The listing's value stays known however often the designer types over it; entries the
// listing does not name have none.
TEST(ParamTables, TheListedValueOutlivesEdits) {
  data::ParamTables t = WithMainDefinitions(1);
  t.AppendListed("A", "12.5");
  t.AppendDefault(G::Main, 1);
  EXPECT_EQ(t.ListedValue(1), "12.5");
  t.SetEntryValue(1, "13");
  // After this second edit, tables that remembered just the previous value would answer 13 instead
  // of 12.5.
  t.SetEntryValue(1, "14");
  EXPECT_EQ(t.ListedValue(1), "12.5");
  EXPECT_EQ(t.Entry(1).value, "14");
  EXPECT_FALSE(t.ListedValue(2));
  t.SetEntryValue(2, "7");
  EXPECT_FALSE(t.ListedValue(2));
}

TEST(ParamTables, EmptyDefinitionTablesCountZero) {
  const data::ParamTables tables;
  EXPECT_EQ(tables.MainCount(), 0);
  EXPECT_EQ(tables.AdditionalCount(), 0);
  EXPECT_EQ(tables.EntryCount(), 0);
  EXPECT_FALSE(tables.Full());
}

}  // namespace
}  // namespace paramkey
