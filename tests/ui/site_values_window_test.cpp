// The values the site fills in, in the list windows against the recording double: where a
// Vorbelegung and a Formel come from, and drawing a number (context menu and F8, the question
// before a value is replaced, the status line, a counter that fails).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/code_page.h"
#include "ui/designs.h"
#include "window_test_support.h"

namespace paramkey::ui::testing {
namespace {
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Main rows: 1 BENENNUNG, 2 WERKSTOFF, 3 BEZEICHNUNG_VOLL (Formel), 4 ERSTELLER
// (Vorbelegung {:Benutzer}), 5 ERSTELLDATUM (Vorbelegung, listed empty), 6 ZEICHNUNGSNUMMER
// (Nummer from nummern.txt beside param.dat, listed "4711-00007").
class SiteValuesWindow : public ::testing::Test {
 protected:
  SiteValuesWindow() : run_("site_values/param.dat", "site_values/param.inf") {
    WriteBytes(run_.Dir() / "nummern.txt", "42\n");
    run_.Start();
    run_.W("FMain").UserClick("Hauptparameter");
  }
  RecordingWindow& List() { return run_.W("FHauptpar"); }
  RecordingControl& Tex(int row) { return List().Get("Tex", row); }
  static std::vector<std::string> Items(const RecordingControl& c) {
    std::vector<std::string> names;
    for (const MenuDesign& m : c.ContextMenu()) names.push_back(m.name);
    return names;
  }

  WindowRun run_;
};

std::string U8(const std::u16string& text) {
  return text::ToUtf8(text);
}

TEST_F(SiteValuesWindow, AVorbelegungAndAFormelNameWhereTheyComeFrom) {
  EXPECT_THAT(U8(Tex(4).ToolTip()), HasSubstr("Vorbelegung aus param.dat: {:Benutzer}"));
  EXPECT_EQ(Tex(3).Text(), u"Welle \u00D8 40 S235JR");
  EXPECT_THAT(U8(Tex(3).ToolTip()), HasSubstr("Im Modell: Welle"));
  // The listed empty value is offered back beside the Vorbelegung.
  EXPECT_THAT(Items(Tex(5)), Contains(names::kFromListing));
  EXPECT_THAT(Items(Tex(5)), Contains(names::kFromPreset));
  // Only a row with a Nummer rule offers a number.
  EXPECT_THAT(Items(Tex(6)), Contains(names::kDrawNumber));
  EXPECT_THAT(Items(Tex(1)), Not(Contains(names::kDrawNumber)));
}

// A Formel follows the values it names while the designer types, and is written so.
TEST_F(SiteValuesWindow, AFormelFollowsTheTyping) {
  Tex(1).Type(u"Achse");
  EXPECT_EQ(Tex(3).Text(), u"Achse S235JR");
  Tex(2).Type(u"1.4301");
  EXPECT_EQ(Tex(3).Text(), u"Achse 1.4301");
  EXPECT_THAT(U8(Tex(3).ToolTip()), HasSubstr("Im Modell: Welle"));
  List().UserMenu("M_zurück");
  run_.W("FMain").UserClick("Setzen");
  EXPECT_THAT(ReadBytes(run_.Output()), HasSubstr("Achse 1.4301"));
}

TEST_F(SiteValuesWindow, ANumberIsDrawnOnlyAfterTheQuestionWhenTheValueIsNotEmpty) {
  // Nein, the default: nothing is drawn.
  run_.toolkit.AnswerMessage(MessageAnswer::No);
  List().UserContext("Tex", 6, names::kDrawNumber);
  EXPECT_THAT(run_.LogOf("MessageBox"),
              ::testing::ElementsAre("MessageBox YesNoDefaultNo: Die Zeichnungsnummer hat schon "
                                     "einen Wert: „4711-00007“. Eine neue Nummer ziehen?"));
  EXPECT_EQ(Tex(6).Text(), u"4711-00007");
  EXPECT_EQ(ReadBytes(run_.Dir() / "nummern.txt"), "42\n");

  run_.toolkit.AnswerMessage(MessageAnswer::Yes);
  List().UserFocus("Tex", 6);
  List().UserKey(Key::F8);
  EXPECT_EQ(Tex(6).Text(), u"4711-00043");
  EXPECT_EQ(ReadBytes(run_.Dir() / "nummern.txt"), "43\n");
  EXPECT_THAT(U8(Tex(6).Description()), HasSubstr("Nummer 4711-00043 gezogen"));
  EXPECT_TRUE(std::filesystem::exists(run_.Dir() / "nummern.txt.log"));

  // An empty value asks nothing; F8 on a row without a Nummer rule does nothing.
  Tex(6).Type(u"");
  List().UserKey(Key::F8);
  EXPECT_EQ(Tex(6).Text(), u"4711-00044");
  List().UserFocus("Tex", 1);
  List().UserKey(Key::F8);
  EXPECT_EQ(ReadBytes(run_.Dir() / "nummern.txt"), "44\n");
  EXPECT_EQ(run_.LogOf("MessageBox").size(), 2u);
}

// A Formel that gives no value keeps the model's value, and the row says why.
TEST(SiteValuesWindowProblems, AFormelWithoutAValueSaysWhyInTheRow) {
  WindowRun run("site_values/param.dat", "site_values/param.inf");
  std::string dat = ReadBytes(run.Dir() / "param.dat");
  dat.replace(dat.find("{BENENNUNG} {WERKSTOFF}"), 23, "{BENENNUNG} {INDEX}");
  WriteBytes(run.Dir() / "param.dat", dat);
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  RecordingControl& composed = run.W("FHauptpar").Get("Tex", 3);
  EXPECT_EQ(composed.Text(), u"Welle");
  EXPECT_THAT(U8(composed.ToolTip()), HasSubstr("Die Formel „{BENENNUNG} {INDEX}“ des Parameters "
                                                "„BEZEICHNUNG_VOLL“ gibt keinen Wert"));
  EXPECT_THAT(U8(composed.Description()), HasSubstr("nennt den Parameter „INDEX“"));
}

TEST_F(SiteValuesWindow, ACounterThatFailsIsNamedAndTheValueStays) {
  std::filesystem::remove(run_.Dir() / "nummern.txt");
  Tex(6).Type(u"");
  List().UserContext("Tex", 6, names::kDrawNumber);
  ASSERT_EQ(run_.toolkit.Messages().size(), 1u);
  EXPECT_THAT(U8(run_.toolkit.Messages()[0]), HasSubstr("Die Zählerdatei „"));
  EXPECT_THAT(U8(run_.toolkit.Messages()[0]), HasSubstr("nummern.txt“ kann nicht geöffnet"));
  EXPECT_EQ(Tex(6).Text(), u"");
}

}  // namespace
}  // namespace paramkey::ui::testing
