/*
 * Checks how value rules fill the parameter tables of one model. Tables builds the tables from
 * fixed definitions and a listing given by the test, Rule parses a template into a rule, and
 * FillSiteValues applies the rules with the fixed Context. The tests then look at the value, its
 * default, the value the listing gave and the problems returned. A Vorbelegung fills just an
 * absent or empty value, while a Formel replaces what is there.
 */
#include "rules/filled_values.h"

#include <gtest/gtest.h>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "test_support.h"

namespace paramkey::rules {
namespace {

TemplateContext Context() {
  TemplateContext context;
  context.user.bytes = "mueller";
  context.computer.bytes = "PC-0815";
  // The folder carries a problem in place of bytes. It must surface only when a template uses
  // {:Ordner}; the other tests run with the same context and expect no problem.
  context.folder.problem = "Der Name des Arbeitsverzeichnisses „Łódź“ enthält das Zeichen U+0141.";
  // A day above 12, so that day and month cannot be swapped unnoticed in "29.12.2026".
  context.day = 29;
  context.month = 12;
  context.year = 2026;
  return context;
}

// The tests lean on these rows: ERSTELLER has "?" as its default, WERKSTOFF has S235JR, and INDEX
// and NIRGENDS are not defined at all.
constexpr std::string_view kDefinitions =
    "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n"
    "ERSTELLER|Erstellt von|STRING|?|J\r\n"
    "ERSTELLDATUM|Erstellt am|STRING||J\r\n"
    "PRUEFER|Geprüft von|STRING||\r\n"
    "BENENNUNG|Benennung|STRING||J\r\n"
    "WERKSTOFF|Werkstoff|STRING|S235JR|J\r\n"
    "BEZEICHNUNG_VOLL|Bezeichnung|STRING||J\r\n"
    "\r\n";

// Listing lines: "NAME STRING "value"".
data::ParamTables Tables(std::string_view listed) {
  // The order matters: definitions, then the listing's entries, then ClassifyEntries, which brings
  // the two together.
  data::ParamTables tables;
  data::ReadDefinitionBytes(tables, kDefinitions, "param.dat");
  tables.ClearEntries();
  // The reader takes parameters only after the second dash line, so the listing needs this head.
  std::string listing =
      "Parameterliste\r\n-----\r\nName Typ Wert\r\n-----\r\n" + std::string(listed);
  data::ReadListingBytes(tables, listing, "param.inf");
  data::ClassifyEntries(tables, "param.inf", "param.dat");
  return tables;
}

int RowOf(const data::ParamTables& tables, std::string_view name) {
  // Rows count from 1, which leaves 0 free for "not there".
  for (int row = 1; row <= tables.EntryCount(); ++row)
    if (tables.Entry(row).name == name) return row;
  return 0;
}

std::string ValueOf(const data::ParamTables& tables, std::string_view name) {
  const int row = RowOf(tables, name);
  // "(none)" tells a parameter without a row from one whose value is empty.
  return row ? std::string(tables.Entry(row).value) : "(none)";
}

// `line` comes back in the FillProblem, where the third test checks it; rules that raise no
// problem can leave it at 0.
ValueRule Rule(ValueRule::Kind kind, std::string name, std::string_view source, int line = 0) {
  std::string problem;
  auto tmpl = Template::Parse(source, problem);
  EXPECT_TRUE(tmpl) << problem;
  return {kind, std::move(name), std::move(*tmpl), line};
}

using Kind = ValueRule::Kind;

TEST(FillSiteValues, AVorbelegungOnlyWhereTheModelHoldsNoValue) {
  const std::vector<ValueRule> rules{
      Rule(Kind::Vorbelegung, "ERSTELLER", "{:Benutzer}"),
      Rule(Kind::Vorbelegung, "ERSTELLDATUM", "{:Datum}"),
      Rule(Kind::Vorbelegung, "PRUEFER", "{:Rechner}"),
      Rule(Kind::Vorbelegung, "NIRGENDS", "{:Benutzer}"),
  };
  // ERSTELLER lacks in the model, ERSTELLDATUM is listed empty, PRUEFER holds a value.
  data::ParamTables tables = Tables(
      "ERSTELLDATUM STRING \"\"\r\n"
      "PRUEFER STRING \"schmidt\"\r\n");
  // NIRGENDS is neither defined nor listed. Its rule is passed over: it adds no row and reports no
  // problem.
  EXPECT_TRUE(FillSiteValues(tables, rules, Context()).empty());
  EXPECT_EQ(ValueOf(tables, "ERSTELLER"), "mueller");
  EXPECT_EQ(ValueOf(tables, "ERSTELLDATUM"), "29.12.2026");
  EXPECT_EQ(ValueOf(tables, "PRUEFER"), "schmidt");
  EXPECT_EQ(ValueOf(tables, "NIRGENDS"), "(none)");
  EXPECT_EQ(tables.Entry(RowOf(tables, "ERSTELLER")).defaultValue, "mueller");  // not "?"
  // A filled value counts as the default, not as an edit.
  EXPECT_FALSE(tables.Entry(RowOf(tables, "ERSTELLER")).valueChanged);
  // PRUEFER's rule did not apply, so it must not leave its result in the default either.
  EXPECT_EQ(tables.Entry(RowOf(tables, "PRUEFER")).defaultValue, "");
  // The model's empty value is what "Im Modell" offers back.
  EXPECT_EQ(tables.ListedValue(RowOf(tables, "ERSTELLDATUM")), "");
}

TEST(FillSiteValues, AFormelFollowsTheValuesItNames) {
  // The Formel stands first on purpose: the outcome must not follow the order of the rules.
  // BENENNUNG becomes "muellers Teil", WERKSTOFF is not listed and brings its default S235JR, and
  // joined they give "muellers Teil S235JR".
  const std::vector<ValueRule> rules{
      Rule(Kind::Formel, "BEZEICHNUNG_VOLL", "{BENENNUNG} {WERKSTOFF}"),
      Rule(Kind::Vorbelegung, "BENENNUNG", "{:Benutzer}s Teil"),
  };
  data::ParamTables tables = Tables("BEZEICHNUNG_VOLL STRING \"alt\"\r\n");
  EXPECT_TRUE(FillSiteValues(tables, rules, Context()).empty());
  // The Vorbelegung first, then the Formel over it.
  EXPECT_EQ(ValueOf(tables, "BEZEICHNUNG_VOLL"), "muellers Teil S235JR");
  EXPECT_EQ(tables.ListedValue(RowOf(tables, "BEZEICHNUNG_VOLL")), "alt");  // "Im Modell: alt"
}

TEST(FillSiteValues, WhatGivesNoValueKeepsTheValueAndSaysWhy) {
  // The rules to apply, the value expected to remain and the problems in the order they are
  // returned.
  struct Case {
    const char* name;
    std::vector<ValueRule> rules;
    std::string keeps;  // BEZEICHNUNG_VOLL's value afterwards
    std::vector<std::string> problems;
  } cases[] = {
      {"unknown name",
       {Rule(Kind::Formel, "BEZEICHNUNG_VOLL", "{BENENNUNG}-{INDEX}", 7)},
       "alt",
       {"7: Die Formel „{BENENNUNG}-{INDEX}“ des Parameters „BEZEICHNUNG_VOLL“ gibt keinen "
        "Wert: Die Vorlage „{BENENNUNG}-{INDEX}“ nennt den Parameter „INDEX“, den es nicht "
        "gibt."}},
      {"context the code page lacks",
       {Rule(Kind::Formel, "BEZEICHNUNG_VOLL", "{:Ordner}", 8)},
       "alt",
       {"8: Die Formel „{:Ordner}“ des Parameters „BEZEICHNUNG_VOLL“ gibt keinen Wert: Der "
        "Name des Arbeitsverzeichnisses „Łódź“ enthält das Zeichen U+0141."}},
      {"refused result",
       {Rule(Kind::Formel, "BEZEICHNUNG_VOLL", "{BENENNUNG};{WERKSTOFF}", 9)},
       "alt",
       {"9: Die Formel „{BENENNUNG};{WERKSTOFF}“ des Parameters „BEZEICHNUNG_VOLL“ gibt keinen "
        "Wert: Ihr Ergebnis „Welle;S235JR“ enthält ein Semikolon („;“). Das CAD-System liest "
        "es als Feldende und würde den Rest als Befehl ausführen. Bitte entfernen Sie das "
        "Semikolon."}},
      {"circle",
       {Rule(Kind::Formel, "BEZEICHNUNG_VOLL", "{BENENNUNG}", 10),
        Rule(Kind::Formel, "BENENNUNG", "{BEZEICHNUNG_VOLL}", 11),
        Rule(Kind::Formel, "PRUEFER", "[{BENENNUNG}]", 12)},
       "alt",
       {"10: Die Formel des Parameters „BEZEICHNUNG_VOLL“ nennt sich über andere Formeln "
        "selbst („BEZEICHNUNG_VOLL“, „BENENNUNG“); sie bleiben, wie sie sind.",
        "11: Die Formel des Parameters „BENENNUNG“ nennt sich über andere Formeln selbst "
        "(„BEZEICHNUNG_VOLL“, „BENENNUNG“); sie bleiben, wie sie sind."}},
  };
  for (const Case& c : cases) {
    data::ParamTables tables = Tables(
        "BEZEICHNUNG_VOLL STRING \"alt\"\r\n"
        "BENENNUNG STRING \"Welle\"\r\n");
    std::vector<std::string> problems;
    for (const FillProblem& p : FillSiteValues(tables, c.rules, Context()))
      problems.push_back(std::to_string(p.line) + ": " + p.message);
    EXPECT_EQ(problems, c.problems) << c.name;
    EXPECT_EQ(ValueOf(tables, "BEZEICHNUNG_VOLL"), c.keeps) << c.name;
  }
  // Outside the circle a Formel reads the circle's values as they stand.
  data::ParamTables tables = Tables("BENENNUNG STRING \"Welle\"\r\n");
  // Index 3 is the circle case; a case put in before it shifts the number. BENENNUNG keeps
  // "Welle", so "[{BENENNUNG}]" gives "[Welle]".
  FillSiteValues(tables, cases[3].rules, Context());
  EXPECT_EQ(ValueOf(tables, "PRUEFER"), "[Welle]");
}

}  // namespace
}  // namespace paramkey::rules
