// Rules with conditions and locked rows in the list windows, against the recording double:
// a drop-down whose choices follow the value it depends on (in its own list and in another),
// the mark and the help following, a locked row that refuses typing, pasting and putting
// back, Einmalig both ways, and the question before writing judged by the values as they
// will be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/code_page.h"
#include "ui/designs.h"
#include "window_test_support.h"

namespace paramkey::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using Entries = std::vector<std::u16string>;

// ui_conditions.dat, main rows: 1 WERKSTOFF (Liste; S235JR), 2 OBERFLAECHE (Liste, another
// for 1.4301 and for EN-GJL-250; verzinkt), 3 GEPRUEFT, 4 PRUEFER (Pflicht when GEPRUEFT is
// YES), 5 FREIGABE (YES), 6 ZEICHNUNGSNUMMER (Gesperrt while FREIGABE is YES, Muster;
// 4711-0815-2), 7 MASSE (Gesperrt; 12.5), 8 ERSTELLER (Einmalig; the model has Meier),
// 9 KONTROLLE (YES NO, Gesperrt); additional: 1 AUFTRAG (Einmalig; listed empty), 2 SCHUTZ
// (a Liste only for 1.4301).
struct Opened {
  Opened() : run("rules/ui_conditions.dat", "rules/ui_conditions.inf") {
    run.Start();
    run.W("FMain").UserClick("Hauptparameter");
  }
  RecordingWindow& List() { return run.W("FHauptpar"); }
  RecordingControl& Tex(int row) { return List().Get("Tex", row); }
  void Back() { List().UserMenu("M_zurück"); }

  WindowRun run;
};
class ConditionsWindow : public ::testing::Test, protected Opened {};

TEST_F(ConditionsWindow, TheDropDownOffersWhatTheValueItDependsOnAllowsAndKeepsItsValue) {
  const struct {
    std::u16string werkstoff;
    Entries entries;  // of OBERFLAECHE, which holds "verzinkt" throughout
    bool marked;
    std::u16string tip;
  } cases[] = {
      {u"S235JR",
       {u"roh", u"verzinkt", u"pulverbeschichtet", u"lackiert"},
       false,
       u"Aus dem Modell\nVorgabe: roh"},
      {u"1.4301",
       {u"verzinkt", u"blank", u"gebeizt", u"geschliffen"},
       true,
       u"Erlaubt: blank, gebeizt, geschliffen\nAus dem Modell\nVorgabe: roh"},
      {u"EN-GJL-250",
       {u"verzinkt", u"roh", u"lackiert"},
       true,
       u"Erlaubt: roh, lackiert\nAus dem Modell\nVorgabe: roh"},
      {u"S355J2",
       {u"roh", u"verzinkt", u"pulverbeschichtet", u"lackiert"},
       false,
       u"Aus dem Modell\nVorgabe: roh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text::ToUtf8(c.werkstoff));
    if (c.werkstoff != Tex(1).Text()) Tex(1).Pick(c.werkstoff);
    EXPECT_EQ(Tex(2).Kind(), ControlKind::ClosedDropDown);
    EXPECT_EQ(Tex(2).Entries(), c.entries);
    EXPECT_EQ(Tex(2).Text(), u"verzinkt");  // marked, never changed
    EXPECT_EQ(Tex(2).Marked(), c.marked);
    EXPECT_EQ(Tex(2).ToolTip(), c.tip);
  }
  // The status line follows too.
  Tex(1).Pick(u"1.4301");
  EXPECT_THAT(text::ToUtf8(Tex(2).Description()), HasSubstr("Erlaubt: blank, gebeizt"));
  Back();
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 2)).value, "verzinkt");
}

TEST_F(ConditionsWindow, AFieldMustBeFilledOnlyWhileItsConditionHolds) {
  EXPECT_FALSE(Tex(4).Marked());
  Tex(3).Pick(u"YES");
  EXPECT_TRUE(Tex(4).Marked());
  EXPECT_THAT(text::ToUtf8(Tex(4).ToolTip()), StartsWith("Muss ausgefüllt sein"));
  Tex(4).Type(u"Schulz");
  EXPECT_FALSE(Tex(4).Marked());
  Tex(4).Type(u"");
  Tex(3).Type(u"NO");  // typed into the open drop-down: the same at once
  EXPECT_FALSE(Tex(4).Marked());
}

TEST_F(ConditionsWindow, ALockedRowRefusesTypingPastingAndPuttingBack) {
  const struct {
    int row;
    std::u16string text;
    std::string lock;
  } cases[] = {
      {6, u"4711-0815-2", "Gesperrt (param.dat): FREIGABE ist „YES“"},
      {7, u"12.5", "Gesperrt (param.dat)"},
      {8, u"Meier", "Gesperrt: im Modell bereits gesetzt"},
      {9, u"NO", "Gesperrt (param.dat)"},  // a YES NO row is a read-only box, no drop-down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    RecordingControl& tex = Tex(c.row);
    EXPECT_TRUE(tex.ReadOnly());
    EXPECT_EQ(tex.Kind(), ControlKind::TextBox);
    EXPECT_THAT(text::ToUtf8(tex.ToolTip()), StartsWith(c.lock + "\n"));
    EXPECT_THAT(text::ToUtf8(tex.Description()), HasSubstr(c.lock));
    EXPECT_THAT(tex.ContextMenu(), IsEmpty());
    EXPECT_THAT(List().FocusOrder(), ::testing::Contains(tex.Label())) << "still reached by Tab";
    run.toolkit.ClearLog();
    tex.Type(u"neu");  // typed or pasted: the same edit of the text
    EXPECT_EQ(tex.Text(), c.text);
    EXPECT_FALSE(tex.UserUndo());
  }
  // The locked value that breaks its Muster is marked as any.
  EXPECT_TRUE(Tex(6).Marked());
  EXPECT_THAT(text::ToUtf8(Tex(6).ToolTip()),
              StartsWith("Gesperrt (param.dat): FREIGABE ist „YES“\nForm ####-####-##"));
  Back();
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 6)).value, "4711-0815-2");
}

TEST_F(ConditionsWindow, ALockThatNoLongerHoldsLetsTheRowBeEditedAgain) {
  Tex(5).Pick(u"NO");
  EXPECT_FALSE(Tex(6).ReadOnly());
  EXPECT_EQ(Tex(6).ContextMenu().size(), 2u);  // the model's value and the default
  Tex(6).Type(u"4711-0815-02");
  EXPECT_FALSE(Tex(6).Marked());
  // Locked again, the typed value stays as it stands.
  Tex(5).Pick(u"YES");
  EXPECT_TRUE(Tex(6).ReadOnly());
  EXPECT_EQ(Tex(6).Text(), u"4711-0815-02");
  Tex(6).Type(u"x");
  EXPECT_EQ(Tex(6).Text(), u"4711-0815-02");
}

TEST_F(ConditionsWindow, EinmaligLetsAValueTheModelLacksBeFilled) {
  Back();
  run.W("FMain").UserClick("Zusatzparameter");
  RecordingControl& auftrag = run.W("FZusatz").Get("Tex", 1);
  EXPECT_FALSE(auftrag.ReadOnly());
  auftrag.Type(u"A-17");
  EXPECT_FALSE(auftrag.ReadOnly()) << "the model still holds none";
  EXPECT_EQ(auftrag.Text(), u"A-17");
  EXPECT_TRUE(Tex(8).ReadOnly()) << "ERSTELLER: the model holds Meier";
}

// A condition names a parameter of another list: that list shows the rule that holds when it
// opens, whether its rows were made before or not.
TEST_F(ConditionsWindow, AConditionOnAnotherListsValueHoldsThereToo) {
  Back();
  run.W("FMain").UserClick("Zusatzparameter");
  RecordingWindow& additional = run.W("FZusatz");
  EXPECT_EQ(additional.Get("Tex", 2).Kind(), ControlKind::TextBox);
  additional.UserMenu("M_zuruck");
  run.W("FMain").UserClick("Hauptparameter");
  Tex(1).Pick(u"1.4301");
  Back();
  run.W("FMain").UserClick("Zusatzparameter");
  EXPECT_EQ(additional.Get("Tex", 2).Kind(), ControlKind::ClosedDropDown);
  EXPECT_EQ(additional.Get("Tex", 2).Entries(), (Entries{u"", u"keine", u"Passivierung"}));
  EXPECT_FALSE(additional.Get("Tex", 2).Marked()) << "an empty value breaks only Pflicht";
}

// The question judges every value by the rules that hold for the values as they will be
// written, a locked one too, which can only be written as it stands.
TEST_F(ConditionsWindow, TheQuestionJudgesByTheValuesAsTheyWillBeWritten) {
  Tex(1).Pick(u"1.4301");
  Back();
  run.toolkit.AnswerQuestion({QuestionChoice::Write});
  run.W("FMain").UserClick("Setzen");
  ASSERT_EQ(run.toolkit.Questions().size(), 1u);
  std::vector<std::string> lines;
  for (const std::u16string& line : run.toolkit.Questions().back())
    lines.push_back(text::ToUtf8(line));
  EXPECT_THAT(lines, ElementsAre("Hauptparameter · Oberfläche: „verzinkt“ · Erlaubt: blank, "
                                 "gebeizt, geschliffen",
                                 "Hauptparameter · Zeichnungsnummer: „4711-0815-2“ · Form "
                                 "####-####-##, zum Beispiel 4711-0815-02 Gesperrt (param.dat): "
                                 "FREIGABE ist „YES“"));
  const std::string written = ReadBytes(run.Output());
  for (const char* value : {"#WERKSTOFF;1.4301;", "#OBERFLAECHE;verzinkt;",
                            "#ZEICHNUNGSNUMMER;4711-0815-2;", "#MASSE;12.5;", "#ERSTELLER;Meier;"})
    EXPECT_THAT(written, HasSubstr(value));
}

}  // namespace
}  // namespace paramkey::ui::testing
