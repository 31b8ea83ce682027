// Before writing and without the mouse, against the recording double: the marks' two levels,
// the question that lists every marked value and leads to it, the refusal that names list
// and caption, the status line and what a screen reader is told, the restore menu and its
// undo.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/value_hints.h"
#include "window_test_support.h"

namespace paramkey::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

TEST(MarksOf, RefusedWhatTheMapkeyFileCannotHoldDoubtWhatTheTypeMayNotTake) {
  const struct {
    const char* type;
    const char* value;
    Mark level;
    const char* reasonStart;
  } cases[] = {
      {"STRING", "a;b", Mark::Refused, "Der Wert enthält ein Semikolon"},
      {"REAL NUMBER", "1;5", Mark::Refused, "Der Wert enthält ein Semikolon"},  // before the type
      {"STRING", "#x", Mark::Refused, "Der Wert beginnt mit „#“"},
      {"STRING", "  #x", Mark::Refused, "Der Wert beginnt mit „#“"},
      {"STRING", "a\x01", Mark::Refused, "Der Wert enthält das Steuerzeichen"},
      {"STRING", "a#b", Mark::None, ""},
      {"REAL NUMBER", "12,5", Mark::Doubt, "Dezimalkomma"},
      {"YES NO", "ja", Mark::Doubt, "Erwartet wird YES oder NO."},
      {"INTEGER", "", Mark::None, ""},
  };
  for (const auto& c : cases) {
    const ValueMarks marks = MarksOf(rules::HeldRules{}, c.type, c.value);
    EXPECT_EQ(marks.Level(), c.level) << c.value;
    EXPECT_THAT(text::ToUtf8(marks.Reason()), StartsWith(c.reasonStart)) << c.value;
  }
}

// Rows of FHauptpar: 1 ANZAHL 4, 2 MASSE 12,5 (J), 3 GEPRUEFT ja, 4 LAENGE 10 (default),
// 5 BENENNUNG Lagerdeckel. FZusatz: 1 ZEICHNER, 2 STUECK.
class BeforeWriting : public ::testing::Test {
 protected:
  BeforeWriting() : run_("ui_marks.dat", "ui_marks.inf") { run_.Start(); }
  RecordingWindow& Main() { return run_.W("FMain"); }
  RecordingWindow& List() { return run_.W("FHauptpar"); }
  RecordingControl& Tex(int row) { return List().Get("Tex", row); }
  void Open() { Main().UserClick("Hauptparameter"); }

  WindowRun run_;
};

TEST_F(BeforeWriting, EnterOnAnEntryOpensItsListWithThatRowFocused) {
  Main().UserClick("Zusatzparameter");
  run_.W("FZusatz").Get("Tex", 2).Type(u"3,5");
  run_.W("FZusatz").UserMenu("M_zuruck");
  run_.toolkit.ClearLog();
  run_.toolkit.AnswerQuestion({QuestionChoice::Open, 2});  // the third: Stückzahl
  Main().UserClick("Setzen");
  ASSERT_EQ(run_.toolkit.Questions().back().size(), 3u);
  EXPECT_THAT(text::ToUtf8(run_.toolkit.Questions().back()[2]),
              StartsWith("Zusatzparameter · Stückzahl: „3,5“ · Erwartet wird eine ganze Zahl."));
  EXPECT_THAT(run_.toolkit.Log(), ElementsAre(HasSubstr("AskBeforeWriting"), "FMain.Hide",
                                              "FZusatz.Show", "FZusatz.Tex(2).Focus"));
  EXPECT_FALSE(fs::exists(run_.Output()));
  EXPECT_FALSE(run_.toolkit.Ended());

  // A list not yet loaded loads first; the row is that of the definition, not of the entry.
  run_.W("FZusatz").UserMenu("M_zuruck");
  run_.toolkit.ClearLog();
  run_.toolkit.AnswerQuestion({QuestionChoice::Open, 1});
  Main().UserClick("Setzen");
  const std::vector<std::string>& log = run_.toolkit.Log();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[1], "FMain.Hide");
  EXPECT_EQ(log[2], "FHauptpar.Load");
  EXPECT_THAT(std::vector<std::string>(log.end() - 2, log.end()),
              ElementsAre("FHauptpar.Show", "FHauptpar.Tex(3).Focus"));
}

// Every refused value in the one question, first, by list and caption with the writer's
// reason, then the marked ones; writing anyway is not offered (the double fails a Write),
// Enter jumps to the row, and nothing is written.
TEST_F(BeforeWriting, EveryRefusedValueIsNamedFirstInTheQuestionAndNothingIsWritten) {
  Open();
  Tex(5).Type(u"Deckel; rot");
  Tex(1).Type(u"#4");
  EXPECT_EQ(Tex(5).MarkLevel(), Mark::Refused);
  EXPECT_EQ(Tex(2).MarkLevel(), Mark::Doubt);
  EXPECT_THAT(text::ToUtf8(Tex(5).ToolTip()), StartsWith("Der Wert enthält ein Semikolon"));
  List().UserMenu("M_zurück");
  run_.toolkit.ClearLog();
  run_.toolkit.AnswerQuestion({QuestionChoice::Back, 0});
  Main().UserClick("Setzen");
  EXPECT_TRUE(run_.toolkit.Messages().empty());
  ASSERT_EQ(run_.toolkit.Questions().size(), 1u);
  const std::vector<std::u16string>& lines = run_.toolkit.Questions().back();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(text::ToUtf8(lines[0]), StartsWith("Hauptparameter · Anzahl: „#4“ · Der Wert "));
  EXPECT_THAT(text::ToUtf8(lines[1]),
              StartsWith("Hauptparameter · Benennung: „Deckel; rot“ · Der Wert enthält ein "
                         "Semikolon"));
  EXPECT_THAT(text::ToUtf8(lines[2]), StartsWith("Hauptparameter · Masse in kg: „12,5“"));
  EXPECT_THAT(run_.toolkit.Log().front(),
              StartsWith("AskBeforeWriting Diese Werte kann die Mapkey-Datei nicht aufnehmen "
                         "(oben); geschrieben wird erst, wenn sie geändert sind. Die übrigen"));
  EXPECT_FALSE(fs::exists(run_.Output()));
  EXPECT_TRUE(Main().Visible());
  // Enter on the second refusal opens its row.
  run_.toolkit.ClearLog();
  run_.toolkit.AnswerQuestion({QuestionChoice::Open, 1});
  Main().UserClick("Setzen");
  EXPECT_EQ(run_.toolkit.Log().back(), "FHauptpar.Tex(5).Focus");
  EXPECT_FALSE(fs::exists(run_.Output()));
}

TEST_F(BeforeWriting,
       TheStatusLineAndTheScreenReaderSayTheMarkFirstThenNameTypeDesignationAndOrigin) {
  Open();
  EXPECT_EQ(Tex(2).AccessibleName(), u"Masse in kg");
  const std::u16string masse =
      u"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5). \u00B7 Name: "
      u"MASSE \u00B7 Typ: REAL NUMBER \u00B7 bezeichnet \u00B7 Aus dem Modell \u00B7 "
      u"Vorgabe: 0";
  EXPECT_EQ(Tex(2).Description(), masse);
  EXPECT_EQ(Tex(4).Description(),
            u"Name: LAENGE \u00B7 Typ: REAL NUMBER \u00B7 nicht bezeichnet \u00B7 Vorgabe aus "
            u"param.dat");
  EXPECT_EQ(List().Get("Chk", 1).AccessibleName(), u"Bezeichnet: Anzahl");  // not "Check1"
  EXPECT_EQ(List().Get("Chk", 5).AccessibleName(), u"Bezeichnet: Benennung");
  EXPECT_EQ(List().StatusText(), Tex(1).Description());  // the first focus
  List().UserFocus("Tex", 2);
  EXPECT_EQ(List().StatusText(), masse);
  Tex(2).Type(u"12.5");  // the line follows the typing
  EXPECT_EQ(List().StatusText(),
            u"Name: MASSE \u00B7 Typ: REAL NUMBER \u00B7 bezeichnet \u00B7 In diesem Lauf "
            u"eingegeben \u00B7 Im Modell: 12,5 \u00B7 Vorgabe: 0");
  EXPECT_TRUE(ListWindowOf(data::ParamGroup::Main).design.statusLine);
  EXPECT_FALSE(MainDesign().statusLine);
}

TEST_F(BeforeWriting, TheRestoreMenuShowsItsValueAndCtrlZTakesTheRestoreBack) {
  Open();
  EXPECT_THAT(Tex(1).ContextMenu(),
              ElementsAre(::testing::Field(&MenuDesign::caption, u"&Wert aus dem Modell: 4"),
                          ::testing::Field(&MenuDesign::caption, u"&Vorgabe aus param.dat: 1")));
  Tex(1).Type(u"7");
  List().UserContext("Tex", 1, names::kFromPreset);
  EXPECT_EQ(Tex(1).Text(), u"1");
  EXPECT_FALSE(Tex(1).Bold());
  ASSERT_TRUE(Tex(1).UserUndo());
  EXPECT_EQ(Tex(1).Text(), u"7");
  EXPECT_TRUE(Tex(1).Bold());  // the undo is a change like typing
  List().UserMenu("M_zurück");
  EXPECT_EQ(run_.tables.Entry(run_.tables.FindEntry(data::ParamGroup::Main, 1)).value, "7");
}

// "&" would mark an access key in a menu caption; an empty value reads as such.
TEST(RestoreMenu, AnAmpersandIsShownAndAnEmptyValueSaysSo) {
  WindowRun run("ui_param.dat", "");
  WriteBytes(run.Dir() / "param.dat", "Kopf\r\nFIRMA|Firma|STRING|A&B|\r\nLEER|Leer|STRING||\r\n");
  WriteBytes(run.Dir() / "param.inf", "Liste\r\n---\r\nName Typ Wert\r\nLEER STRING \"\"\r\n");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  EXPECT_THAT(run.W("FHauptpar").Get("Tex", 1).ContextMenu(),
              ElementsAre(::testing::Field(&MenuDesign::caption, u"&Vorgabe aus param.dat: A&&B")));
  EXPECT_THAT(
      run.W("FHauptpar").Get("Tex", 2).ContextMenu(),
      ElementsAre(::testing::Field(&MenuDesign::caption, u"&Wert aus dem Modell: (leer)"),
                  ::testing::Field(&MenuDesign::caption, u"&Vorgabe aus param.dat: (leer)")));
}

}  // namespace
}  // namespace paramkey::ui::testing
