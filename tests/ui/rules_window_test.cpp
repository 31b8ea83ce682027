// The site's rules in the list windows and before writing, against the recording double:
// which rows are drop-downs of which entries, the marks and help that follow typing and
// picking, and the question that names a value breaking a rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/value_hints.h"
#include "window_test_support.h"

namespace paramkey::ui::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

std::vector<std::string> Utf8(const std::vector<std::u16string>& lines) {
  std::vector<std::string> out;
  for (const std::u16string& line : lines) out.push_back(text::ToUtf8(line));
  return out;
}

constexpr char16_t kAllowed[] = u"Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)";
constexpr char16_t kHelp[] = u"Kurzname nach DIN EN 10027-1, zum Beispiel S235JR";

// ui_rules.dat: main rows 1 WERKSTOFF (Liste, Hilfe; the model holds St37), 2 OBERFLAECHE
// (Vorschlag), 3 MASSE (Bereich 0 to 5000; 12.5), 4 ZEICHNUNGSNUMMER (Muster), 5 BENENNUNG
// (Pflicht), 6 GEPRUEFT (YES NO, no rule); additional STUECK (no rule); the special KUNDE
// has a Liste though no definition names it, PRUEFER a Vorschlag for "Neuer Parameter".
// The main list window open, as loaded.
struct Opened {
  Opened() : run("rules/ui_rules.dat", "rules/ui_rules.inf") {
    run.Start();
    run.W("FMain").UserClick("Hauptparameter");
  }
  RecordingWindow& List() { return run.W("FHauptpar"); }
  RecordingControl& Tex(int row) { return List().Get("Tex", row); }
  std::string Value(data::ParamGroup group, int number) {
    return std::string(run.tables.Entry(run.tables.FindEntry(group, number)).value);
  }

  WindowRun run;
};
class RulesWindow : public ::testing::Test, protected Opened {};

TEST_F(RulesWindow, EachRowShowsTheControlItsRulesAskForWithItsValueUnchanged) {
  using K = ControlKind;
  const std::vector<std::u16string> kNone;
  const struct {
    int row;
    ControlKind kind;
    std::vector<std::u16string> entries;
    std::u16string text;
  } cases[] = {
      // The model's value that the list lacks stays, as the first entry.
      {1, K::ClosedDropDown, {u"St37", u"S235JR", u"S355J2", u"1.4301", u"EN-GJL-250"}, u"St37"},
      {2, K::OpenDropDown, {u"roh", u"verzinkt", u"pulverbeschichtet"}, u"roh"},
      {3, K::TextBox, kNone, u"12.5"},
      {4, K::TextBox, kNone, u"4711-0815-02"},
      {5, K::TextBox, kNone, u"Lagerdeckel"},
      {6, K::OpenDropDown, {u"YES", u"NO"}, u"NO"},  // every YES NO parameter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Tex(c.row).Kind(), c.kind);
    EXPECT_EQ(Tex(c.row).Entries(), c.entries);
    EXPECT_EQ(Tex(c.row).Text(), c.text);
    EXPECT_EQ(Tex(c.row).Left(), 3240);  // in place of the text box, at its size
    EXPECT_EQ(Tex(c.row).Width(), 2415);
    EXPECT_EQ(Tex(c.row).Height(), 285);
  }
  EXPECT_THAT(List().FocusOrder(),
              ElementsAre("Tex(1)", "Tex(2)", "Tex(3)", "Tex(4)", "Tex(5)", "Tex(6)"));
  // Nothing is rewritten behind the designer's back.
  List().UserMenu("M_zurück");
  EXPECT_EQ(Value(data::ParamGroup::Main, 1), "St37");

  run.W("FMain").UserClick("Zusatzparameter");
  EXPECT_EQ(run.W("FZusatz").Get("Tex", 1).Kind(), K::TextBox);
  run.W("FZusatz").UserMenu("M_zuruck");
  // A rule names a parameter, wherever it is shown: here a special one.
  run.W("FMain").UserClick("CSpezial");
  RecordingControl& kunde = run.W("Fspezial").Get("Tex", 1);
  EXPECT_EQ(kunde.Kind(), K::ClosedDropDown);
  EXPECT_EQ(kunde.Entries(), (std::vector<std::u16string>{u"Müller GmbH", u"Meier AG"}));
  EXPECT_FALSE(kunde.Marked());
}

TEST_F(RulesWindow, ARuleBrokenMarksTheRowAndTheTooltipSaysItWithTheHelp) {
  enum Act { Loaded, Typed, Picked };
  const struct {
    const char* name;
    int row;
    Act act;
    std::u16string value;  // typed or picked
    bool marked;
    std::u16string tip;
  } cases[] = {
      {"ListLacksTheModelsValue", 1, Loaded, u"", true,
       std::u16string(kAllowed) + u"\n" + kHelp + u"\nAus dem Modell\nVorgabe: S235JR"},
      {"PickedFromTheList", 1, Picked, u"1.4301", false,
       std::u16string(kHelp) + u"\nIn diesem Lauf eingegeben\nIm Modell: St37 · Vorgabe: S235JR"},
      {"PickedTheDefault", 1, Picked, u"S235JR", false,
       std::u16string(kHelp) + u"\nVorgabe aus param.dat\nIm Modell: St37"},
      {"BackToTheModelsValue", 1, Picked, u"St37", true,
       std::u16string(kAllowed) + u"\n" + kHelp + u"\nAus dem Modell\nVorgabe: S235JR"},
      {"SuggestionsTakeAnyText", 2, Typed, u"geölt", false,
       u"In diesem Lauf eingegeben\nVorgabe: roh"},
      {"SuggestionPicked", 2, Picked, u"verzinkt", false,
       u"In diesem Lauf eingegeben\nVorgabe: roh"},
      {"InRange", 3, Typed, u"5000", false,
       u"In diesem Lauf eingegeben\nIm Modell: 12.5 · Vorgabe: 0"},
      {"AboveTheRange", 3, Typed, u"5000.5", true,
       u"Zwischen 0 und 5000\nIn diesem Lauf eingegeben\nIm Modell: 12.5 · Vorgabe: 0"},
      // The type's mark comes first; a value that is no number has no place in a range.
      {"NoNumber", 3, Typed, u"schwer", true,
       u"Erwartet wird eine Zahl, z. B. 12.5.\nIn diesem Lauf eingegeben\nIm Modell: 12.5 · "
       u"Vorgabe: 0"},
      {"PatternBroken", 4, Typed, u"4711-815-02", true,
       u"Form ####-####-##, zum Beispiel 4711-0815-02\nIn diesem Lauf eingegeben\nIm Modell: "
       u"4711-0815-02 · Vorgabe: (leer)"},
      {"RequiredEmptied", 5, Typed, u"", true,
       u"Muss ausgefüllt sein\nVorgabe aus param.dat\nIm Modell: Lagerdeckel"},
      {"YesNoTyped", 6, Typed, u"ja", true,
       u"Erwartet wird YES oder NO.\nIn diesem Lauf eingegeben\nVorgabe: NO"},
      {"YesNoPicked", 6, Picked, u"YES", false, u"In diesem Lauf eingegeben\nVorgabe: NO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Opened fresh;  // each case from the load
    RecordingControl& tex = fresh.Tex(c.row);
    if (c.act == Picked) tex.Pick(c.value);
    if (c.act == Typed) tex.Type(c.value);
    EXPECT_EQ(tex.Marked(), c.marked);
    EXPECT_EQ(tex.ToolTip(), c.tip);
    if (c.act != Loaded) {
      EXPECT_EQ(tex.Text(), c.value);  // marked, never changed
    }
  }
}

TEST_F(RulesWindow, ThePutBackFromTheContextMenuIsMarkedAsItStands) {
  Tex(1).Pick(u"S355J2");
  List().UserContext("Tex", 1, names::kFromListing);
  EXPECT_EQ(Tex(1).Text(), u"St37");
  EXPECT_TRUE(Tex(1).Marked());
  EXPECT_EQ(Tex(1).Entries().front(), u"St37");
  List().UserContext("Tex", 1, names::kFromPreset);
  EXPECT_EQ(Tex(1).Text(), u"S235JR");
  EXPECT_FALSE(Tex(1).Marked());
}

// Ctrl+Z takes back a drop-down's last change of any kind, a step at a time, as a text box's
// undo does: a pick, a put back, a run of typing into an open one. Each undo is a change:
// marks and bold follow, and the value goes out as it then stands.
TEST_F(RulesWindow, CtrlZTakesBackEveryKindOfChangeOnADropDown) {
  RecordingControl& closed = Tex(1);
  closed.Pick(u"S355J2");
  closed.Pick(u"1.4301");
  List().UserContext("Tex", 1, names::kFromPreset);
  EXPECT_EQ(closed.Text(), u"S235JR");
  EXPECT_FALSE(closed.Bold());
  for (const char16_t* back : {u"1.4301", u"S355J2", u"St37"}) {
    ASSERT_TRUE(closed.UserUndo());
    EXPECT_EQ(closed.Text(), back);
  }
  EXPECT_TRUE(closed.Marked());  // the model's value the list lacks, as loaded
  EXPECT_FALSE(closed.Bold());
  EXPECT_FALSE(closed.UserUndo());

  RecordingControl& open = Tex(2);
  for (const char16_t* typed : {u"v", u"ve", u"ver"}) open.Type(typed);  // one step
  open.Pick(u"pulverbeschichtet");
  List().UserContext("Tex", 2, names::kFromPreset);
  EXPECT_EQ(open.Text(), u"roh");
  ASSERT_TRUE(open.UserUndo());
  EXPECT_EQ(open.Text(), u"pulverbeschichtet");
  EXPECT_TRUE(open.Bold());
  ASSERT_TRUE(open.UserUndo());
  EXPECT_EQ(open.Text(), u"ver");
  ASSERT_TRUE(open.UserUndo());
  EXPECT_EQ(open.Text(), u"roh");
  EXPECT_FALSE(open.UserUndo());
  open.Type(u"matt");
  ASSERT_TRUE(open.UserUndo());
  closed.Pick(u"S355J2");
  List().UserMenu("M_zurück");
  EXPECT_EQ(Value(data::ParamGroup::Main, 1), "S355J2");
  EXPECT_EQ(Value(data::ParamGroup::Main, 2), "roh");
}

TEST_F(RulesWindow, ANewSpecialParameterGetsTheDropDownOfItsRulesOrItsType) {
  List().UserMenu("M_zurück");
  run.W("FMain").UserClick("CSpezial");
  RecordingWindow& special = run.W("Fspezial");
  const struct {
    std::u16string name;
    std::u16string type;
    ControlKind kind;
    std::vector<std::u16string> entries;
  } cases[] = {
      {u"PRUEFER", u"1", ControlKind::OpenDropDown, {u"Meier", u"Schulz"}},
      {u"FREIGEGEBEN", u"4", ControlKind::OpenDropDown, {u"YES", u"NO"}},
      {u"BEMERKUNG", u"1", ControlKind::TextBox, {}},
  };
  int row = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(text::ToUtf8(c.name));
    run.toolkit.AnswerInput(c.name);
    run.toolkit.AnswerInput(c.type);
    special.UserMenu(names::kNewParameter);
    ++row;
    EXPECT_EQ(special.Get("Tex", row).Kind(), c.kind);
    EXPECT_EQ(special.Get("Tex", row).Entries(), c.entries);
    EXPECT_EQ(special.Get("Tex", row).Text(), u"");
  }
  special.Get("Tex", 2).Pick(u"Schulz");
  special.Get("Tex", 3).Type(u"YES");
  special.UserMenu("M_zuruck");
  EXPECT_EQ(Value(data::ParamGroup::Special, 2), "Schulz");
  EXPECT_EQ(Value(data::ParamGroup::Special, 3), "YES");
}

// The question before writing names a value that breaks a rule as it names one that breaks
// its type; No goes back, Yes writes every value as it stands, the picked ones byte for byte.
TEST_F(RulesWindow, TheQuestionNamesRuleMarksNoGoesBackYesWritesAsItStands) {
  Tex(3).Type(u"6000");
  Tex(6).Pick(u"YES");
  List().UserMenu("M_zurück");
  run.toolkit.AnswerQuestion({QuestionChoice::Back});
  run.W("FMain").UserClick("Setzen");
  EXPECT_THAT(run.toolkit.Log(),
              Contains(HasSubstr("AskBeforeWriting Diese Werte nimmt das CAD-System womöglich "
                                 "nicht an, oder sie verletzen eine Regel aus param.dat.")));
  ASSERT_EQ(run.toolkit.Questions().size(), 1u);
  EXPECT_THAT(Utf8(run.toolkit.Questions().back()),
              ElementsAre("Hauptparameter · Werkstoff: „St37“ · Erlaubt: S235JR, S355J2, 1.4301 "
                          "… (4 Werte)",
                          "Hauptparameter · Masse in kg: „6000“ · Zwischen 0 und 5000"));
  EXPECT_FALSE(fs::exists(run.Output()));
  EXPECT_TRUE(run.W("FMain").Visible());

  // Picked away, the mark goes; the rest is asked about again.
  run.W("FMain").UserClick("Hauptparameter");
  Tex(1).Pick(u"1.4301");
  List().UserMenu("M_zurück");
  run.W("FMain").UserClick("CSpezial");  // a picked value out of the code page's upper half
  run.W("Fspezial").Get("Tex", 1).Pick(u"Müller GmbH");
  run.W("Fspezial").UserMenu("M_zuruck");
  run.toolkit.AnswerQuestion({QuestionChoice::Write});
  run.W("FMain").UserClick("Setzen");
  EXPECT_THAT(Utf8(run.toolkit.Questions().back()),
              ElementsAre("Hauptparameter · Masse in kg: „6000“ · Zwischen 0 und 5000"));
  EXPECT_EQ(run.toolkit.Log().back(), "EndProgram 0");
  const std::string written = ReadBytes(run.Output());
  for (const char* value : {"#WERKSTOFF;1.4301;", "#MASSE;6000;", "#GEPRUEFT;YES;",
                            "#OBERFLAECHE;roh;", "#KUNDE;M\xFCller GmbH;"})
    EXPECT_THAT(written, HasSubstr(value));
}

TEST(RulesWindowQuestion, KeptRulesAskNothing) {
  WindowRun run("rules/ui_rules.dat", "rules/ui_rules.inf");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  run.W("FHauptpar").Get("Tex", 1).Pick(u"S355J2");
  run.W("FHauptpar").UserMenu("M_zurück");
  run.W("FMain").UserClick("Setzen");
  EXPECT_THAT(run.toolkit.Messages(), IsEmpty());
  EXPECT_THAT(run.toolkit.Questions(), IsEmpty());
  EXPECT_EQ(run.toolkit.Log().back(), "EndProgram 0");
}

}  // namespace
}  // namespace paramkey::ui::testing
