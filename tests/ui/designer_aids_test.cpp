// The designer's aids in the list windows and before writing, against the recording double:
// type marks, where a value came from, putting it back, searching, and the keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/session.h"
#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/value_hints.h"
#include "window_test_support.h"

namespace paramkey::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

constexpr char16_t kComma[] =
    u"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5).";

TEST(TypeHint, SaysWhatTheCadSystemExpects) {
  const struct {
    const char* type;
    const char* value;
    const char16_t* hint;  // empty: taken as it is
  } cases[] = {
      {"INTEGER", "12", u""},
      {"INTEGER", "-3", u""},
      {"INTEGER", "+7", u""},
      {"INTEGER", "", u""},  // an empty value sets nothing and is never marked
      {"INTEGER", "12.5", u"Erwartet wird eine ganze Zahl, z. B. 12."},
      {"INTEGER", " 12", u"Erwartet wird eine ganze Zahl, z. B. 12."},
      {"INTEGER", "-", u"Erwartet wird eine ganze Zahl, z. B. 12."},
      {"INTEGER", "12,5",
       u"Erwartet wird eine ganze Zahl.\nDezimalkomma: Das CAD-System "
       u"erwartet einen Punkt (12.5 statt 12,5)."},
      {"REAL NUMBER", "12.5", u""},
      {"REAL NUMBER", "-.5", u""},
      {"REAL NUMBER", "12.", u""},
      {"REAL NUMBER", "1.5E-2", u""},
      {"REAL NUMBER", "3", u""},
      {"REAL NUMBER", "12,5", kComma},
      {"REAL NUMBER", ",5", kComma},
      {"REAL NUMBER", "1,2,3", u"Erwartet wird eine Zahl, z. B. 12.5."},
      {"REAL NUMBER", "1.5e", u"Erwartet wird eine Zahl, z. B. 12.5."},
      {"REAL NUMBER", ".", u"Erwartet wird eine Zahl, z. B. 12.5."},
      {"REAL NUMBER", "12.5 mm", u"Erwartet wird eine Zahl, z. B. 12.5."},
      {"YES NO", "YES", u""},
      {"YES NO", "NO", u""},
      {"YES NO", "yes", u"Erwartet wird YES oder NO."},
      {"YES NO", "ja", u"Erwartet wird YES oder NO."},
      {"STRING", "12,5", u""},
      {"REAL", "abc", u""},  // a type the CAD system does not know has no rule here
  };
  for (const auto& c : cases)
    EXPECT_EQ(TypeHint(c.type, c.value), c.hint) << c.type << " " << c.value;
}

TEST(OriginText, NamesTheSourceAndShowsTheOtherValues) {
  const ValueSources both{"12.5", "0", std::nullopt};
  EXPECT_EQ(OriginText("12.5", both), u"Aus dem Modell\nVorgabe: 0");
  EXPECT_EQ(OriginText("0", both), u"Vorgabe aus param.dat\nIm Modell: 12.5");
  EXPECT_EQ(OriginText("7", both), u"In diesem Lauf eingegeben\nIm Modell: 12.5 · Vorgabe: 0");
  EXPECT_EQ(OriginText("7", ValueSources{std::nullopt, "", std::nullopt}),
            u"In diesem Lauf eingegeben\nVorgabe: (leer)");
  EXPECT_EQ(OriginText("", ValueSources{}), u"In diesem Lauf eingegeben");
  // A listed value that happens to equal the default came from the model.
  EXPECT_EQ(OriginText("0", ValueSources{"0", "0", std::nullopt}), u"Aus dem Modell\nVorgabe: 0");
}

class Aids : public ::testing::Test {
 protected:
  Aids() : run_("ui_marks.dat", "ui_marks.inf") {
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

// Rows: 1 ANZAHL 4 (listed), 2 MASSE 12,5 (listed), 3 GEPRUEFT ja (listed), 4 LAENGE 10
// (default), 5 BENENNUNG Lagerdeckel (listed, STRING).
TEST_F(Aids, MarksShowAtLoadAndFollowTheTyping) {
  EXPECT_FALSE(Tex(1).Marked());
  EXPECT_TRUE(Tex(2).Marked());
  EXPECT_EQ(Tex(2).ToolTip(), std::u16string(kComma) + u"\nAus dem Modell\nVorgabe: 0");
  EXPECT_TRUE(Tex(3).Marked());
  EXPECT_EQ(Tex(3).ToolTip(), u"Erwartet wird YES oder NO.\nAus dem Modell\nVorgabe: NO");
  EXPECT_FALSE(Tex(4).Marked());
  EXPECT_FALSE(Tex(5).Marked());

  Tex(2).Type(u"12.5");
  EXPECT_FALSE(Tex(2).Marked());
  EXPECT_EQ(Tex(2).ToolTip(), u"In diesem Lauf eingegeben\nIm Modell: 12,5 · Vorgabe: 0");
  Tex(1).Type(u"4x");
  EXPECT_TRUE(Tex(1).Marked());
  EXPECT_EQ(Tex(1).Text(), u"4x");  // marked, never changed
}

TEST_F(Aids, TypedValuesAreBoldAndEveryRowKnowsItsOrigin) {
  for (int row = 1; row <= 5; ++row) EXPECT_FALSE(Tex(row).Bold()) << row;
  EXPECT_EQ(Tex(1).ToolTip(), u"Aus dem Modell\nVorgabe: 1");
  EXPECT_EQ(Tex(4).ToolTip(), u"Vorgabe aus param.dat");
  EXPECT_EQ(Tex(5).ToolTip(), u"Aus dem Modell\nVorgabe: (leer)");
  EXPECT_THAT(Items(Tex(1)), ElementsAre(names::kFromListing, names::kFromPreset));
  EXPECT_THAT(Items(Tex(4)), ElementsAre(names::kFromPreset));

  Tex(1).Type(u"7");
  EXPECT_TRUE(Tex(1).Bold());
  Tex(1).Type(u"4");  // typed back to the model's value: no longer the designer's own
  EXPECT_FALSE(Tex(1).Bold());

  // Bold stays across a visit: nothing typed is written before PARAMETER SETZEN.
  Tex(4).Type(u"11");
  List().UserMenu("M_zurück");
  run_.W("FMain").UserClick("Hauptparameter");
  EXPECT_TRUE(Tex(4).Bold());
  EXPECT_EQ(Tex(4).ToolTip(), u"In diesem Lauf eingegeben\nVorgabe: 10");
}

TEST_F(Aids, TheContextMenuPutsTheModelsValueOrTheDefaultBack) {
  Tex(1).Type(u"7");
  run_.toolkit.ClearLog();
  List().UserContext("Tex", 1, names::kFromPreset);
  EXPECT_EQ(Tex(1).Text(), u"1");
  EXPECT_FALSE(Tex(1).Bold());
  EXPECT_EQ(Tex(1).ToolTip(), u"Vorgabe aus param.dat\nIm Modell: 4");
  List().UserContext("Tex", 1, names::kFromListing);
  EXPECT_EQ(Tex(1).Text(), u"4");
  EXPECT_THAT(run_.toolkit.Log(),
              ElementsAre("FHauptpar.Tex(1).Text=1", "FHauptpar.Tex(1).Text=4"));

  List().UserContext("Tex", 2, names::kFromPreset);  // a marked value put back to its default
  EXPECT_FALSE(Tex(2).Marked());
  List().UserMenu("M_zurück");
  const auto value = [&](int number) {
    return run_.tables.Entry(run_.tables.FindEntry(data::ParamGroup::Main, number)).value;
  };
  EXPECT_EQ(value(1), "4");
  EXPECT_EQ(value(2), "0");
}

// A special parameter is marked by its type like any other; as its type shows nowhere
// else, its tooltip names it.
TEST_F(Aids, SpecialRowsShowTheirTypeAndAreMarkedByIt) {
  List().UserMenu("M_zurück");
  run_.W("FMain").UserClick("CSpezial");
  RecordingWindow& special = run_.W("Fspezial");
  EXPECT_EQ(special.Get("Tex", 1).ToolTip(), u"Typ: STRING\nAus dem Modell");
  EXPECT_THAT(Items(special.Get("Tex", 1)), ElementsAre(names::kFromListing));
  run_.toolkit.AnswerInput(u"DURCHMESSER");
  run_.toolkit.AnswerInput(u"3");
  special.UserMenu(names::kNewParameter);
  special.Get("Tex", 2).Type(u"12,5");
  EXPECT_TRUE(special.Get("Tex", 2).Marked());
  EXPECT_EQ(special.Get("Tex", 2).ToolTip(),
            u"Typ: REAL NUMBER\n" + std::u16string(kComma) + u"\nIn diesem Lauf eingegeben");
  EXPECT_THAT(Items(special.Get("Tex", 2)), IsEmpty());
  // The question before writing names it with the others.
  special.UserMenu("M_zuruck");
  run_.toolkit.AnswerQuestion({QuestionChoice::Back});
  run_.W("FMain").UserClick("Setzen");
  EXPECT_EQ(
      run_.toolkit.Questions().back().back(),
      u"Spezialparameter \u00B7 DURCHMESSER: \u201E12,5\u201C \u00B7 " + std::u16string(kComma));
  run_.W("FMain").UserClick("CSpezial");
  special.Get("Tex", 2).Type(u"12.5");
  EXPECT_FALSE(special.Get("Tex", 2).Marked());
}

TEST_F(Aids, SearchGoesOnFromTheFocusedRowWrapsAndRepeatsWithF3) {
  run_.toolkit.ClearLog();
  // "ng" is in rows 4 (LAENGE, "Länge") and 5 ("Benennung") only; from row 5 it wraps.
  run_.toolkit.AnswerInput(u"NG");
  List().UserKey(Key::CtrlF);
  List().UserKey(Key::F3);
  List().UserKey(Key::F3);
  EXPECT_THAT(
      run_.toolkit.Log(),
      ElementsAre("InputBox Suchen [Teil eines Namens oder einer Beschriftung:] []",
                  "FHauptpar.Tex(4).Focus", "FHauptpar.Tex(5).Focus", "FHauptpar.Tex(4).Focus"));
  // Case and umlauts alike; the input box offers the last text.
  run_.toolkit.ClearLog();
  run_.toolkit.AnswerInput(u"GEPRÜ");
  List().UserMenu(names::kSearch);
  EXPECT_THAT(run_.toolkit.Log(),
              ElementsAre("InputBox Suchen [Teil eines Namens oder einer Beschriftung:] [NG]",
                          "FHauptpar.Tex(3).Focus"));
  // The focused row itself is found last; one match only: it stays.
  List().UserFocus("Tex", 5);
  run_.toolkit.ClearLog();
  run_.toolkit.AnswerInput(u"benennung");
  List().UserMenu(names::kSearch);
  EXPECT_EQ(run_.toolkit.Log().back(), "FHauptpar.Tex(5).Focus");
}

TEST_F(Aids, SearchWithoutMatchSaysSoAndCancelDoesNothing) {
  run_.toolkit.AnswerInput(u"xyz");
  List().UserMenu(names::kSearch);
  EXPECT_EQ(run_.toolkit.Messages().back(), u"\u201Exyz\u201C wurde nicht gefunden.");
  EXPECT_EQ(List().Focused(), "Tex(1)");
  run_.toolkit.ClearLog();
  run_.toolkit.AnswerInput(u"");
  List().UserMenu(names::kSearch);
  EXPECT_EQ(run_.toolkit.Log().size(), 1u);  // the input box only
  // F3 before any search asks first.
  WindowRun fresh("ui_marks.dat", "ui_marks.inf");
  fresh.Start();
  fresh.W("FMain").UserClick("Zusatzparameter");
  fresh.toolkit.ClearLog();
  fresh.toolkit.AnswerInput(u"stück");
  fresh.W("FZusatz").UserKey(Key::F3);
  EXPECT_THAT(fresh.toolkit.Log(),
              ElementsAre("InputBox Suchen [Teil eines Namens oder einer Beschriftung:] []",
                          "FZusatz.Tex(2).Focus"));
}

TEST_F(Aids, EscapeActsAsZurueckAndEnterWalksTheRows) {
  run_.toolkit.ClearLog();
  List().UserEnter();  // Tex(1) has the focus
  List().UserFocus("Tex", 5);
  List().UserEnter();  // the last row: the focus stays
  EXPECT_THAT(run_.toolkit.Log(), ElementsAre("FHauptpar.Tex(2).Focus"));
  Tex(1).Type(u"9");
  List().UserKey(Key::Escape);
  EXPECT_THAT(run_.toolkit.Log(),
              ElementsAre("FHauptpar.Tex(2).Focus", "FHauptpar.Hide", "FMain.Show"));
  EXPECT_EQ(run_.tables.Entry(run_.tables.FindEntry(data::ParamGroup::Main, 1)).value, "9");
  // Enter on a focused button is its click.
  run_.W("FMain").UserFocus("Zusatzparameter");
  run_.W("FMain").UserEnter();
  EXPECT_TRUE(run_.W("FZusatz").Visible());
}

TEST_F(Aids, SetzenAsksBeforeWritingMarkedValuesBackKeepsTheWindowWriteWritesAsItStands) {
  List().UserMenu("M_zurück");
  run_.toolkit.AnswerQuestion({QuestionChoice::Back});
  run_.W("FMain").UserClick("Setzen");
  ASSERT_EQ(run_.toolkit.Questions().size(), 1u);
  EXPECT_THAT(run_.toolkit.Questions().back(),
              ElementsAre(u"Hauptparameter \u00B7 Masse in kg: \u201E12,5\u201C \u00B7 " +
                              std::u16string(kComma),
                          u"Hauptparameter \u00B7 Geprüft: \u201Eja\u201C \u00B7 Erwartet wird "
                          u"YES oder NO."));
  EXPECT_FALSE(fs::exists(run_.Output()));
  EXPECT_FALSE(run_.toolkit.Ended());
  EXPECT_TRUE(run_.W("FMain").Visible());

  run_.toolkit.AnswerQuestion({QuestionChoice::Write});
  run_.W("FMain").UserClick("Setzen");
  EXPECT_EQ(run_.toolkit.Log().back(), "EndProgram 0");
  // The bytes are the ones written without any question: the batch of the same files.
  data::ParamTables batch;
  const fs::path elsewhere = run_.Dir() / "batch";
  fs::create_directories(elsewhere);
  fs::copy_file(run_.Dir() / "param.inf", elsewhere / "param.inf");
  const session::Paths paths{run_.Dir() / "param.dat", elsewhere, false};
  session::LoadForEditing(batch, paths);
  session::WriteMapkey(batch, paths);
  const std::string written = ReadBytes(run_.Output());
  EXPECT_EQ(written, ReadBytes(elsewhere / "parameter_tmp.pro"));
  EXPECT_THAT(written, HasSubstr("#MASSE;12,5;"));
}

TEST(Aids5, TheQuestionNamesEveryMarkedValueByListAndCaption) {
  WindowRun run("ui_param.dat", "");
  std::string dat = "Kopf\r\n", inf = "Liste\r\n---\r\nName Typ Wert\r\n";
  for (int i = 1; i <= 8; ++i) {
    dat += "N" + std::to_string(i) + "|Zahl " + std::to_string(i) + "|INTEGER|0|\r\n";
    inf += "N" + std::to_string(i) + " INTEGER " + std::to_string(i) + ",5\r\n";
  }
  WriteBytes(run.Dir() / "param.dat", dat);
  WriteBytes(run.Dir() / "param.inf", inf);
  run.Start();
  run.toolkit.AnswerQuestion({QuestionChoice::Back});
  run.W("FMain").UserClick("Setzen");
  ASSERT_EQ(run.toolkit.Questions().size(), 1u);
  const std::vector<std::u16string>& lines = run.toolkit.Questions().back();
  ASSERT_EQ(lines.size(), 8u);  // none left out
  EXPECT_EQ(text::ToUtf8(lines[7]),
            "Hauptparameter · Zahl 8: „8,5“ · Erwartet wird eine ganze Zahl. Dezimalkomma: Das "
            "CAD-System erwartet einen Punkt (12.5 statt 12,5).");
}

}  // namespace
}  // namespace paramkey::ui::testing
