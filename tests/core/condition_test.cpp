/*
 * Checks how the kind field of a rule, such as "Liste wenn X=a;b", is taken apart, compared with a
 * value and put into German words. ReadKindField is the start of nearly every check: its result is
 * flattened by Describe into one line for the table of spellings, asked through HoldsFor whether a
 * value meets the condition, or passed to ConditionText for the sentence. ConditionFaultText is
 * tested directly with a fault and the field it belongs to.
 */
#include "rules/condition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/site_rules.h"
#include "test_support.h"

namespace paramkey {
namespace {

// A kind field as text: "Liste", "Liste wenn X=a;b", "Liste wenn X<>", or "fault N@at".
std::string Describe(const rules::KindField& read) {
  // The order sets what a row can show: without a kind nothing else is reported, and a fault hides
  // a condition.
  if (!read.kind) return "no kind";
  std::string out = std::to_string(static_cast<int>(*read.kind));
  if (read.fault)
    return out + " fault " + std::to_string(static_cast<int>(*read.fault)) + "@" +
           std::to_string(read.faultAt);
  if (!read.condition) return out;
  // The brackets make blanks at either end visible: the name in "X Y =a" reads "[X Y ]".
  out += " [" + std::string(read.condition->name) + "]";
  out += read.condition->negated ? "<>" : "=";
  // Each value gets its own brackets, so an empty alternative can be seen: "X=;a" becomes
  // "[X]=[];[a]".
  for (size_t i = 0; i < read.condition->values.size(); ++i)
    out += (i ? ";[" : "[") + std::string(read.condition->values[i]) + "]";
  return out;
}

struct KindFieldRow {
  const char* name;
  std::string field;
  // What Describe returns. The place of a fault counts from 0: in "Liste wen X=1" the word "wen"
  // begins after the six characters of "Liste ", hence "@6". Where something is missing at the
  // end, the place is the length of the field, 12 for "Liste wenn X".
  std::string read;
};

class KindFieldReader : public ::testing::TestWithParam<KindFieldRow> {};

// The name runs up to the first "=" or "<>", and everything behind it is values. So "X=a<>b" has
// the one value "a<>b", while in "X<Y=1" the single "<" belongs to the name.
TEST_P(KindFieldReader, ReadsTheKindAndItsCondition) {
  EXPECT_EQ(Describe(rules::ReadKindField(GetParam().field)), GetParam().read);
}

// 0 Liste, 4 Pflicht, 6 Gesperrt; faults 0 NotWenn, 1 Empty, 2 NoOperator, 3 NoName.
INSTANTIATE_TEST_SUITE_P(
    Table, KindFieldReader,
    ::testing::Values(
        KindFieldRow{"PlainKind", "Liste", "0"}, KindFieldRow{"LockWithoutFields", "Gesperrt", "6"},
        KindFieldRow{"UnknownWord", "liste", "no kind"},
        KindFieldRow{"KindNotAlone", "Listewenn X=1", "no kind"},
        KindFieldRow{"EmptyField", "", "no kind"},
        KindFieldRow{"OneValue", "Liste wenn WERKSTOFF=1.4301", "0 [WERKSTOFF]=[1.4301]"},
        KindFieldRow{"SeveralValues", "Pflicht wenn S=a;b;c", "4 [S]=[a];[b];[c]"},
        KindFieldRow{"Unequal", "Gesperrt wenn FREIGABE<>", "6 [FREIGABE]<>[]"},
        KindFieldRow{"EmptyAlternative", "Liste wenn X=;a", "0 [X]=[];[a]"},
        KindFieldRow{"ValuesKeepTheirBlanks", "Liste wenn X= a ; b ", "0 [X]=[ a ];[ b ]"},
        KindFieldRow{"NameKeepsItsBlanks", "Liste wenn X Y =a", "0 [X Y ]=[a]"},
        KindFieldRow{"BlanksBetweenWords", "Liste   wenn   X=a", "0 [X]=[a]"},
        KindFieldRow{"FirstOperatorCounts", "Liste wenn X=a<>b", "0 [X]=[a<>b]"},
        KindFieldRow{"UnequalBeforeEqual", "Liste wenn X<>a=b", "0 [X]<>[a=b]"},
        KindFieldRow{"LoneLessThanIsPartOfTheName", "Liste wenn X<Y=1", "0 [X<Y]=[1]"},
        KindFieldRow{"NotWenn", "Liste wen X=1", "0 fault 0@6"},
        KindFieldRow{"WennInCapitals", "Liste Wenn X=1", "0 fault 0@6"},
        KindFieldRow{"WennRunOn", "Liste wennX=1", "0 fault 0@6"},
        KindFieldRow{"TrailingBlank", "Liste ", "0 fault 0@6"},
        KindFieldRow{"WennAlone", "Liste wenn", "0 fault 1@10"},
        KindFieldRow{"WennAndBlanks", "Liste wenn  ", "0 fault 1@12"},
        KindFieldRow{"NoOperator", "Liste wenn X", "0 fault 2@12"},
        KindFieldRow{"NoName", "Liste wenn =1", "0 fault 3@11"},
        KindFieldRow{"NoNameBeforeUnequal", "Liste wenn <>", "0 fault 3@11"}),
    test::RowName());

struct HoldsRow {
  const char* name;
  std::string field;
  std::string value;
  bool holds;
};

class ConditionMatcher : public ::testing::TestWithParam<HoldsRow> {};

TEST_P(ConditionMatcher, ComparesTheValueExactly) {
  const rules::KindField read = rules::ReadKindField(GetParam().field);
  // ASSERT and not EXPECT: the next line dereferences the condition and must not be reached
  // without one.
  ASSERT_TRUE(read.condition) << GetParam().field;
  EXPECT_EQ(read.condition->HoldsFor(GetParam().value), GetParam().holds);
}

// With "=" one alternative must equal the whole value; with "<>" none may. "X=a;" has the
// alternatives "a" and empty, so it holds for an empty value. "X<>a;b" holds for "c" and fails for
// "b".
INSTANTIATE_TEST_SUITE_P(
    Table, ConditionMatcher,
    ::testing::Values(HoldsRow{"Equal", "Liste wenn X=1.4301", "1.4301", true},
                      HoldsRow{"OtherValue", "Liste wenn X=1.4301", "1.4571", false},
                      HoldsRow{"CaseCounts", "Pflicht wenn X=YES", "yes", false},
                      HoldsRow{"BlanksCount", "Pflicht wenn X=YES", "YES ", false},
                      HoldsRow{"SecondOfSeveral", "Pflicht wenn X=a;b", "b", true},
                      HoldsRow{"NoPrefixMatch", "Pflicht wenn X=a;b", "a;b", false},
                      HoldsRow{"EmptyIsNotAnyValue", "Pflicht wenn X=a", "", false},
                      HoldsRow{"EmptyAlternativeMatchesEmpty", "Pflicht wenn X=a;", "", true},
                      HoldsRow{"UnequalEmptyHoldsForAValue", "Muster wenn X<>", "ja", true},
                      HoldsRow{"UnequalEmptyFailsForEmpty", "Muster wenn X<>", "", false},
                      HoldsRow{"UnequalNoneOfThem", "Muster wenn X<>a;b", "c", true},
                      HoldsRow{"UnequalOneOfThem", "Muster wenn X<>a;b", "b", false}),
    test::RowName());

TEST(ConditionText, SaysTheConditionAsTheDesignerReadsIt) {
  const auto text = [](std::string field) {
    // Needs a field with a readable condition, since the result is dereferenced unchecked. The
    // parameter lives until the sentence is built, so the condition may point into it.
    return rules::ConditionText(*rules::ReadKindField(field).condition);
  };
  EXPECT_EQ(text("Gesperrt wenn FREIGABE=YES"), "FREIGABE ist „YES“");
  EXPECT_EQ(text("Gesperrt wenn FREIGABE<>"), "FREIGABE ist nicht leer");
  // The last ";" adds an empty alternative, which the sentence calls "leer" instead of quoting
  // nothing.
  EXPECT_EQ(text("Gesperrt wenn W=S235JR;S355J2;"), "W ist „S235JR“, „S355J2“ oder leer");
  EXPECT_EQ(text("Gesperrt wenn S<>A;B;C"), "S ist weder „A“, „B“ noch „C“");
}

// The field is passed whole, but the message quotes only the part after the kind: "Liste wenn
// WERKSTOFF" gives „wenn WERKSTOFF“. The first text is compared in full, the second only at its
// beginning.
TEST(ConditionFaultText, NamesTheFieldAndTheForm) {
  EXPECT_EQ(rules::ConditionFaultText(rules::ConditionFault::NoOperator, "Liste wenn WERKSTOFF"),
            "Die Bedingung „wenn WERKSTOFF“ vergleicht nichts: ihr fehlt „=“ oder „<>“. Eine "
            "Bedingung lautet „wenn NAME=Wert“ oder „wenn NAME<>Wert“, mehrere Werte durch „;“ "
            "getrennt, zum Beispiel Liste wenn WERKSTOFF=1.4301;1.4571. Die Regel bleibt "
            "unbeachtet.");
  EXPECT_THAT(rules::ConditionFaultText(rules::ConditionFault::NotWenn, "Pflicht falls X=1"),
              ::testing::StartsWith("Nach der Art „Pflicht“ darf nur eine Bedingung stehen"));
}

}  // namespace
}  // namespace paramkey
