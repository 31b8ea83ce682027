/*
 * Runs templates through parsing and expansion and compares the resulting bytes, or the exact
 * German problem text, with tables of cases. Template::Parse checks the syntax first. Expand then
 * fills a parsed template from a TemplateContext, a lookup function for parameter names and, where
 * given, a number for the runs of #. Further tests cover how context values are made from UTF-8,
 * and how Circles and ComputeOrder sort templates that name each other. The first tests share the
 * fixtures Context and Values, so their expected strings depend on the values set there.
 */
#include "rules/template.h"

#include <gtest/gtest.h>

#include "session/site_values.h"
#include "test_support.h"

namespace paramkey::rules {
namespace {

// Day and month have one digit so that padding shows: 9 and 3 must come out as "09.03.2026" for
// {:Datum}.
TemplateContext Context() {
  TemplateContext context;
  context.user.bytes = "mueller";
  context.computer.bytes = "PC-0815";
  context.folder.bytes = "Welle 40";
  context.day = 9;
  context.month = 3;
  context.year = 2026;
  return context;
}

// An empty string and nullopt differ: LEER exists and expands to nothing, so "[{LEER}]" gives
// "[]", while a name that ends in nullopt, such as INDEX, makes the whole expansion fail.
std::optional<std::string> Values(std::string_view name) {
  if (name == "BENENNUNG") return std::string("Welle");
  if (name == "WERKSTOFF") return std::string("S235JR");
  if (name == "LEER") return std::string();
  if (name == "KLAMMER") return std::string("{:Benutzer}");  // a value is never read again
  if (name == "RAUTE") return std::string("##");
  return std::nullopt;
}

TEST(Template, ExpandsEveryToken) {
  // Doubled braces stand for one literal brace, so "{{{BENENNUNG}}}" reads as "{", the parameter,
  // "}" and gives "{Welle}". In a date form a lone J or M stays as text, which is why "J TT. M"
  // gives "J 09. M".
  struct Case {
    const char* name;
    std::string source;
    std::optional<std::string> value;  // nothing: no value, with `problem`
    std::string problem;
  } cases[] = {
      {"plain text", "Welle", "Welle", ""},
      {"empty", "", "", ""},
      {"parameters", "{BENENNUNG} {WERKSTOFF}", "Welle S235JR", ""},
      {"empty value", "[{LEER}]", "[]", ""},
      {"value taken as bytes", "{KLAMMER}", "{:Benutzer}", ""},
      {"user", "{:Benutzer}", "mueller", ""},
      {"computer", "{:Rechner}", "PC-0815", ""},
      {"folder", "{:Ordner}", "Welle 40", ""},
      {"date", "{:Datum}", "09.03.2026", ""},
      {"date form", "{:Datum JJJJ-MM-TT}", "2026-03-09", ""},
      {"short year", "{:Datum JJ/MM}", "26/03", ""},
      {"other letters", "{:Datum J TT. M}", "J 09. M", ""},
      {"braces", "{{BENENNUNG}} {{{BENENNUNG}}}", "{BENENNUNG} {Welle}", ""},
      {"# without number", "Nr. ##", "Nr. ##", ""},
      {"umlaut bytes",
       "Gr\xF6\xDF"
       "e {WERKSTOFF}",
       "Gr\xF6\xDF"
       "e S235JR",
       ""},
      {"unknown name", "{BENENNUNG}-{INDEX}", std::nullopt,
       "Die Vorlage „{BENENNUNG}-{INDEX}“ nennt den Parameter „INDEX“, den es nicht gibt."},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto tmpl = Template::Parse(c.source, problem);
    // Parsing has to succeed even for the unknown name, since names are looked up only in Expand.
    // ASSERT ends the test here because the next line dereferences the result.
    ASSERT_TRUE(tmpl) << c.name << ": " << problem;
    const Expansion got = Expand(*tmpl, Context(), Values);
    EXPECT_EQ(got.value, c.value) << c.name;
    EXPECT_EQ(got.problem, c.problem) << c.name;
  }
}

TEST(Template, ParseNamesWhatIsWrong) {
  // Positions in the messages count from 1: the brace in "A}" is at 2. In "{A{B}" the first open
  // brace is the one reported, although a later one is closed.
  struct Case {
    const char* name;
    const char* source;
    std::string problem;
  } cases[] = {
      {"open alone", "{BENENNUNG",
       "Eine geschweifte Klammer „{“ wird nicht geschlossen (an Stelle 1); für die Klammer "
       "selbst schreiben Sie „{{“."},
      {"open inside", "{A{B}",
       "Eine geschweifte Klammer „{“ wird nicht geschlossen (an Stelle 1); für die Klammer "
       "selbst schreiben Sie „{{“."},
      {"close alone", "A}",
       "Eine geschweifte Klammer „}“ steht allein (an Stelle 2); für die Klammer selbst "
       "schreiben Sie „}}“."},
      {"empty", "x{}", "„{}“ nennt keinen Parameter."},
      {"unknown context", "{:Name}",
       "„{:Name}“ kennt paramkey nicht; es gibt {:Benutzer}, {:Rechner}, {:Ordner}, {:Datum} "
       "und {:Datum FORM}."},
      {"date without form", "{:Datum }",
       "„{:Datum }“ kennt paramkey nicht; es gibt {:Benutzer}, {:Rechner}, {:Ordner}, "
       "{:Datum} und {:Datum FORM}."},
      {"case of a token", "{:benutzer}",
       "„{:benutzer}“ kennt paramkey nicht; es gibt {:Benutzer}, {:Rechner}, {:Ordner}, "
       "{:Datum} und {:Datum FORM}."},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(Template::Parse(c.source, problem)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
}

// A context value the code page lacks, or that the mapkey file would refuse, gives no value.
TEST(Template, AContextValueWithoutBytesGivesNoValue) {
  struct Case {
    const char* name;
    std::string utf8;
    // Bytes in the code page, so "ü" is the single byte FC; nothing when the text gives no value
    // and `problem` says why.
    std::optional<std::string> bytes;
    std::string problem;
  } cases[] = {
      {"plain", "mueller", "mueller", ""},
      {"umlaut", "Jürgen", "J\xFCrgen", ""},
      {"# first is the value's matter", "#chef", "#chef", ""},
      {"not in the code page", "Łukasz", std::nullopt,
       "Der Benutzername „Łukasz“ enthält das Zeichen U+0141, das die Codepage der "
       "Parameterdateien nicht kennt."},
      {"semicolon", "a;b", std::nullopt,
       "Der Benutzername „a;b“ enthält ein Semikolon („;“). Das CAD-System liest es als "
       "Feldende und würde den Rest als Befehl ausführen. Bitte entfernen Sie das Semikolon."},
      {"none", "", std::nullopt, "Der Benutzername ist unbekannt: Das System nennt keinen."},
  };
  for (const Case& c : cases) {
    const ContextValue value = rules::ContextValueOf("Der Benutzername", c.utf8);
    EXPECT_EQ(value.bytes, c.bytes) << c.name;
    EXPECT_EQ(value.problem, c.problem) << c.name;
    // Starts from a fresh context for each case, so only the user differs.
    TemplateContext context = Context();
    context.user = value;
    std::string problem;
    const Expansion got =
        Expand(*Template::Parse("{BENENNUNG} {:Benutzer}", problem), context, Values);
    // One context value without bytes costs the whole result, although {BENENNUNG} alone would
    // expand. Its problem text must arrive unchanged.
    EXPECT_EQ(got.value, c.bytes ? std::optional<std::string>("Welle " + *c.bytes) : std::nullopt)
        << c.name;
    EXPECT_EQ(got.problem, c.problem) << c.name;
  }
}

TEST(Template, FillsTheRunsOfItsOwnTextWithTheNumber) {
  struct Case {
    const char* name;
    const char* source;
    unsigned long long number;
    std::optional<std::string> value;
    // Width of the shortest run of # in the template's own text; 0 when there is none.
    size_t narrowest;
    // The shortest run sets the limit: "##/####" allows 99, although the second run could hold
    // 9999. Without a run it is 0, and a run of 21 digits exceeds what 64 bits can hold, so the
    // limit is the type's maximum.
    unsigned long long largest;
  } cases[] = {
      {"one run", "4711-#####", 43, "4711-00043", 5, 99999},
      {"exactly wide", "###", 999, "999", 3, 999},
      {"too wide", "4711-###", 1000, std::nullopt, 3, 999},
      {"two runs", "##/####", 7, "07/0007", 2, 99},
      {"a value's # stays", "{RAUTE}-###", 5, "##-005", 3, 999},
      {"no run", "{BENENNUNG}", 5, "Welle", 0, 0},
      {"wider than any number", "#####################", 1, "000000000000000000001", 21, ~0ULL},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto tmpl = Template::Parse(c.source, problem);
    ASSERT_TRUE(tmpl) << c.name;
    EXPECT_EQ(tmpl->NarrowestNumberRun(), c.narrowest) << c.name;
    EXPECT_EQ(tmpl->LargestNumber(), c.largest) << c.name;
    // A number above the limit, such as 1000 for "###", gives no value instead of being cut.
    // Without a run the number is ignored.
    EXPECT_EQ(Expand(*tmpl, Context(), Values, c.number).value, c.value) << c.name;
  }
}

// Formel values that name each other: computed each after those it names; a circle is left
// as it stands, with every member named.
TEST(Template, FindsCirclesAndAnOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> formulas;
    // Members are indexes into `formulas`, not names.
    std::vector<std::vector<size_t>> circles;
    // Holds only formulas outside a circle. In "two", A and B name each other and are left out,
    // but C, which merely names them, is still ordered as 2. In "chain", A needs B and B needs C,
    // hence 2, 1, 0.
    std::vector<size_t> order;
  } cases[] = {
      {"none", {{"A", "{X}"}, {"B", "{Y}"}}, {}, {0, 1}},
      {"chain", {{"A", "{B}-1"}, {"B", "{C}-2"}, {"C", "x"}}, {}, {2, 1, 0}},
      {"self", {{"A", "{A}!"}, {"B", "{A}"}}, {{0}}, {1}},
      {"two", {{"A", "{B}"}, {"B", "{A}"}, {"C", "{A}{B}"}}, {{0, 1}}, {2}},
      {"three and a free one",
       {{"D", "d"}, {"A", "{C}{D}"}, {"B", "{A}"}, {"C", "{B}"}},
       {{1, 2, 3}},
       {0}},
  };
  for (const Case& c : cases) {
    std::vector<Template> templates;
    for (const auto& f : c.formulas) {
      std::string problem;
      templates.push_back(*Template::Parse(f.second, problem));
    }
    // Filled in a second loop because it keeps pointers into `templates`, which growing that
    // vector could invalidate.
    std::vector<Composed> composed;
    for (size_t i = 0; i < templates.size(); ++i)
      composed.push_back({c.formulas[i].first, &templates[i]});
    EXPECT_EQ(Circles(composed), c.circles) << c.name;
    EXPECT_EQ(ComputeOrder(composed), c.order) << c.name;
  }
}

// Each of the 30000 formulas names the next one, so a recursive walk would go as deep as the chain
// is long.
TEST(Template, ALongChainNeedsNoDeepStack) {
  std::vector<Template> templates;
  std::vector<Composed> composed;
  const int n = 30000;
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("P" + std::to_string(i));
  // Needed here because the loop takes the address of each template while still adding more; a
  // reallocation would leave the earlier pointers dangling.
  templates.reserve(n);
  for (int i = 0; i < n; ++i) {
    std::string problem;
    // The last formula is plain text, which ends the chain and keeps names[i + 1] in range.
    templates.push_back(*Template::Parse(i + 1 < n ? "{" + names[i + 1] + "}" : "x", problem));
    composed.push_back({names[i], &templates.back()});
  }
  const std::vector<size_t> order = ComputeOrder(composed);
  ASSERT_EQ(order.size(), static_cast<size_t>(n));
  // The last formula depends on nothing and comes first; P0 depends on all the others and comes
  // last.
  EXPECT_EQ(order.front(), static_cast<size_t>(n - 1));
  EXPECT_EQ(order.back(), 0u);
}

}  // namespace
}  // namespace paramkey::rules
