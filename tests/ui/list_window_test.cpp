#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/code_page.h"
#include "window_test_support.h"

namespace paramkey::ui::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// Definition and listing files with n main parameters, each of the listing's own.
void WriteMainRows(const WindowRun& run, int n) {
  std::string dat = "Kopf\r\n", inf = "Liste\r\n---\r\nName Typ Wert\r\n";
  for (int i = 1; i <= n; ++i) {
    dat += "P" + std::to_string(i) + "|Parameter " + std::to_string(i) + "|STRING||\r\n";
    inf += "P" + std::to_string(i) + " STRING \"v" + std::to_string(i) + "\"\r\n";
  }
  WriteBytes(run.Dir() / "param.dat", dat);
  WriteBytes(run.Dir() / "param.inf", inf);
}

TEST(ListWindow, LoadCreatesRowsThenFillsThemThenSizesTheWindow) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.toolkit.ClearLog();
  run.W("FMain").UserClick("Hauptparameter");
  EXPECT_THAT(
      run.toolkit.Log(),
      ElementsAre(
          "FMain.Hide", "FHauptpar.Load",
          // rows 2 and 3, one label height and a half apart
          "FHauptpar.Lab(2).Create", "FHauptpar.Lab(2).Top=622.5", "FHauptpar.Lab(2).Visible=1",
          "FHauptpar.Tex(2).Create", "FHauptpar.Tex(2).Top=622.5", "FHauptpar.Tex(2).Visible=1",
          "FHauptpar.Chk(2).Create", "FHauptpar.Chk(2).Top=622.5", "FHauptpar.Chk(2).Visible=1",
          "FHauptpar.Lab(3).Create", "FHauptpar.Lab(3).Top=1005", "FHauptpar.Lab(3).Visible=1",
          "FHauptpar.Tex(3).Create", "FHauptpar.Tex(3).Top=1005", "FHauptpar.Tex(3).Visible=1",
          "FHauptpar.Chk(3).Create", "FHauptpar.Chk(3).Top=1005", "FHauptpar.Chk(3).Visible=1",
          // filled in definition order; checking a box raises its click
          // inside the load
          "FHauptpar.Lab(1).Text=Benennung", "FHauptpar.Tex(1).Text=Lagerdeckel",
          "FHauptpar.Chk(1).Checked=1", "FHauptpar.Click Chk(1)", "FHauptpar.Lab(2).Text=Werkstoff",
          "FHauptpar.Tex(2).Text=St 37", "FHauptpar.Lab(3).Text=Masse in kg",
          "FHauptpar.Tex(3).Text=0", "FHauptpar.Chk(3).Checked=1", "FHauptpar.Click Chk(3)",
          "FHauptpar.Height=2280", "FHauptpar.Show"));
  // The nested click wrote the flag back into the very entry it came from.
  EXPECT_TRUE(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 1)).designate);
  EXPECT_FALSE(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 2)).designate);
}

TEST(ListWindow, RowsAndCopiedGeometryFollowTheDesign) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Zusatzparameter");
  RecordingWindow& w = run.W("FZusatz");
  const struct {
    const char* name;
    float left, width, height;
  } columns[] = {{"Lab", 240, 3015, 255}, {"Tex", 3360, 2415, 285}, {"Chk", 6000, 255, 255}};
  for (const auto& c : columns) {
    const Control& row2 = w.Get(c.name, 2);
    EXPECT_EQ(row2.Left(), c.left) << c.name;
    EXPECT_EQ(row2.Width(), c.width) << c.name;
    EXPECT_EQ(row2.Height(), c.height) << c.name;
    EXPECT_EQ(row2.Top(), 622.5f) << c.name;
  }
  EXPECT_FALSE(w.Get("Chk", 2).Enabled());
  EXPECT_EQ(w.Get("Lab", 2).Text(), u"Geprüft");
  EXPECT_THAT(w.FocusOrder(), ElementsAre("Tex(1)", "Tex(2)"));
  EXPECT_EQ(w.Focused(), "Tex(1)");
}

TEST(ListWindow, OuterHeightGrowsByOneRowPitchPerRow) {
  for (int n : {1, 2, 7, 300}) {
    SCOPED_TRACE(n);
    WindowRun run("ui_param.dat", "");
    WriteMainRows(run, n);
    run.Start();
    run.W("FMain").UserClick("Hauptparameter");
    RecordingWindow& w = run.W("FHauptpar");
    EXPECT_EQ(w.OuterHeight(), 240 + 382.5f * static_cast<float>(n - 1) + 1275);
    EXPECT_EQ(w.Get("Lab", n).Top(), 240 + 382.5f * static_cast<float>(n - 1));
    EXPECT_EQ(w.Has("Lab", n + 1), false);
  }
}

TEST(ListWindow, OneRowCreatesNothingAndGivesHeight1515) {
  WindowRun run("ui_param.dat", "");
  WriteMainRows(run, 1);
  run.Start();
  run.toolkit.ClearLog();
  run.W("FMain").UserClick("Hauptparameter");
  EXPECT_TRUE(run.LogOf("FHauptpar.Lab(2)").empty());
  EXPECT_THAT(run.LogOf("FHauptpar.Height"), ElementsAre("FHauptpar.Height=1515"));
}

TEST(ListWindow, AGroupWithoutRowsShowsTheDesignSizeWithRowOneHidden) {
  WindowRun run("ui_param.dat", "");
  WriteBytes(run.Dir() / "param.dat", "Kopf\r\nA|Eins|STRING|x|\r\n");  // no additional rows
  run.Start();
  run.W("FMain").UserClick("Zusatzparameter");
  RecordingWindow& w = run.W("FZusatz");
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.OuterHeight(), 1515);
  for (const char* name : {"Lab", "Tex", "Chk"}) EXPECT_FALSE(w.Get(name, 1).Visible()) << name;
  EXPECT_TRUE(w.FocusOrder().empty());
  w.UserMenu("M_zuruck");
  EXPECT_TRUE(run.W("FMain").Visible());
}

TEST(ListWindow, ZurueckWritesEveryRowBackUnchangedAndShowsTheMainWindow) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  RecordingWindow& w = run.W("FHauptpar");
  w.Get("Tex", 1).Type(u"  Deckel ");
  w.Get("Tex", 3).Type(u"");
  run.toolkit.ClearLog();
  w.UserMenu("M_zurück");
  EXPECT_THAT(run.toolkit.Log(), ElementsAre("FHauptpar.Hide", "FMain.Show"));
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 1)).value, "  Deckel ");
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 2)).value, "St 37");
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 3)).value, "");
  // Names, types and flags stay.
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 3)).name, "MASSE");
  EXPECT_TRUE(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 3)).designate);
}

TEST(ListWindow, ASecondVisitShowsTheTypedValuesWithoutLoadingAgain) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  run.W("FHauptpar").Get("Tex", 2).Type(u"X5CrNi18-10");
  run.W("FHauptpar").UserMenu("M_zurück");
  run.toolkit.ClearLog();
  run.W("FMain").UserClick("Hauptparameter");
  EXPECT_THAT(run.toolkit.Log(), ElementsAre("FMain.Hide", "FHauptpar.Show"));
  EXPECT_EQ(run.W("FHauptpar").Get("Tex", 2).Text(), u"X5CrNi18-10");
  run.W("FHauptpar").UserMenu("M_zurück");
  run.W("FMain").UserClick("Setzen");
  EXPECT_THAT(ReadBytes(run.Output()), HasSubstr("#WERKSTOFF;X5CrNi18-10;\\\r\n"));
}

TEST(ListWindow, ClosingTheFrameActsAsZurueck) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("CSpezial");
  run.W("Fspezial").Get("Tex", 1).Type(u"Meier AG");
  run.W("Fspezial").UserClose();
  EXPECT_FALSE(run.W("Fspezial").Visible());
  EXPECT_TRUE(run.W("FMain").Visible());
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Special, 1)).value, "Meier AG");
}

TEST(ListWindow, ANameListedTwiceShowsAndUpdatesOnlyTheFirstEntry) {
  WindowRun run("ui_param.dat", "");
  WriteBytes(run.Dir() / "param.dat", "Kopf\r\nW|Werkstoff|STRING||J\r\n");
  WriteBytes(run.Dir() / "param.inf",
             "L\r\n---\r\nN T W\r\nW STRING \"erst\"\r\nW STRING \"zweit\"\r\n");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  EXPECT_EQ(run.W("FHauptpar").Get("Tex", 1).Text(), u"erst");
  run.W("FHauptpar").Get("Tex", 1).Type(u"neu");
  run.W("FHauptpar").UserMenu("M_zurück");
  EXPECT_EQ(run.tables.Entry(1).value, "neu");
  EXPECT_EQ(run.tables.Entry(2).value, "zweit");
}

// A name defined twice has one row, at its first definition; the rows after it move up, and
// each keeps its own caption, default and value. The designer's edit is what is written.
TEST(ListWindow, ANameDefinedTwiceHasOneRowAtItsFirstDefinition) {
  WindowRun run("ui_param.dat", "");
  WriteBytes(run.Dir() / "param.dat",
             "Kopf\r\nMASSE|Masse|REAL NUMBER|0|J\r\nB|Breite|INTEGER|4|\r\n"
             "MASSE|Masse2|REAL NUMBER|9|\r\n\r\nMASSE|Masse3|REAL NUMBER|7|J\r\n"
             "C|Farbe|STRING|rot|\r\n");
  WriteBytes(run.Dir() / "param.inf", "L\r\n---\r\nN T W\r\nMASSE REAL 1.5\r\n");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  RecordingWindow& main = run.W("FHauptpar");
  EXPECT_FALSE(main.Has("Lab", 3));
  EXPECT_EQ(main.Get("Lab", 1).Text(), u"Masse");
  EXPECT_EQ(main.Get("Tex", 1).Text(), u"1.5");
  EXPECT_EQ(main.Get("Lab", 2).Text(), u"Breite");
  EXPECT_EQ(main.Get("Tex", 2).Text(), u"4");
  main.Get("Tex", 1).Type(u"2.25");
  main.UserMenu("M_zurück");
  run.W("FMain").UserClick("Zusatzparameter");
  RecordingWindow& additional = run.W("FZusatz");
  EXPECT_FALSE(additional.Has("Lab", 2));
  EXPECT_EQ(additional.Get("Lab", 1).Text(), u"Farbe");
  EXPECT_EQ(additional.Get("Tex", 1).Text(), u"rot");
  // The preset offered for the row is its own definition's, not the row above's.
  additional.Get("Tex", 1).Type(u"blau");
  additional.UserContext("Tex", 1, names::kFromPreset);
  EXPECT_EQ(additional.Get("Tex", 1).Text(), u"rot");
  additional.UserMenu("M_zuruck");
  run.W("FMain").UserClick("Setzen");
  const std::string macro = ReadBytes(run.Output());
  EXPECT_THAT(macro, HasSubstr("#MODIFY;#CONFIRM;#MASSE;2.25;\\\r\n"));
  EXPECT_THAT(macro, ::testing::Not(HasSubstr("#MASSE;0;")));
  EXPECT_THAT(macro, ::testing::Not(HasSubstr("#MASSE;9;")));
  EXPECT_THAT(macro, ::testing::Not(HasSubstr("#MASSE;7;")));
}

TEST(ListWindow, SpecialRowsAreCaptionedByNameInListingOrder) {
  WindowRun run("ui_param.dat", "");
  WriteBytes(
      run.Dir() / "param.inf",
      "L\r\n---\r\nN T W\r\nZ1 STRING \"a\"\r\nBENENNUNG STRING \"b\"\r\nA2 STRING \"c\"\r\n");
  run.Start();
  run.W("FMain").UserClick("CSpezial");
  RecordingWindow& w = run.W("Fspezial");
  EXPECT_EQ(w.Get("Lab", 1).Text(), u"Z1");
  EXPECT_EQ(w.Get("Lab", 2).Text(), u"A2");
  EXPECT_EQ(w.Get("Tex", 2).Text(), u"c");
  EXPECT_FALSE(w.Get("Chk", 1).Checked());
}

// "Neuer Parameter"

struct TypeCase {
  const char* name;
  std::u16string answer;
  const char16_t* type;  // nullptr: not one of the four, or Cancel
};

class NewParameterType : public ::testing::TestWithParam<TypeCase> {};

// Another answer than the four says so and asks again, until one of them or Cancel (here
// the second time).
TEST_P(NewParameterType, TheAnswerPicksTheTypeOrIsAskedAgain) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("CSpezial");
  const int before = run.tables.EntryCount();
  const bool wrong = !GetParam().type && !GetParam().answer.empty();
  run.toolkit.AnswerInput(u"NEU");
  run.toolkit.AnswerInput(GetParam().answer);
  if (wrong) run.toolkit.AnswerInput(u"");
  run.toolkit.ClearLog();
  run.W("Fspezial").UserMenu("M_Neu");
  if (GetParam().type) {
    ASSERT_EQ(run.tables.EntryCount(), before + 1);
    EXPECT_EQ(run.tables.Entry(before + 1).type, text::ToUtf8(GetParam().type));
  } else {
    EXPECT_EQ(run.tables.EntryCount(), before);
    EXPECT_EQ(run.tables.SpecialCount(), 1);
    EXPECT_FALSE(run.W("Fspezial").Has("Lab", 2));
  }
  EXPECT_EQ(run.LogOf("InputBox Parameter Typ").size(), wrong ? 2u : 1u);
  if (wrong)
    EXPECT_THAT(
        run.LogOf("MessageBox"),
        ElementsAre("MessageBox Ok: \xE2\x80\x9E" + text::ToUtf8(GetParam().answer) +
                    "\xE2\x80\x9C ist keiner der Typen. Bitte geben Sie 1, 2, 3 oder 4 ein."));
  else
    EXPECT_THAT(run.LogOf("MessageBox"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NewParameterType,
    ::testing::Values(
        TypeCase{"Unchanged", u"1", u"STRING"}, TypeCase{"Two", u"2", u"INTEGER"},
        TypeCase{"TwoPointZero", u"2.0", u"INTEGER"}, TypeCase{"LeadingZero", u"02", u"INTEGER"},
        TypeCase{"TrailingText", u"2abc", u"INTEGER"}, TypeCase{"LeadingBlank", u" 2", u"INTEGER"},
        TypeCase{"BlankInside", u"2 .0", u"INTEGER"}, TypeCase{"Plus", u"+2", u"INTEGER"},
        TypeCase{"Exponent", u"2e0", u"INTEGER"}, TypeCase{"ExponentBack", u"20e-1", u"INTEGER"},
        TypeCase{"Octal", u"&O2", u"INTEGER"}, TypeCase{"LineFeedFirst", u"\n3", u"REAL NUMBER"},
        TypeCase{"Hex", u"&H3", u"REAL NUMBER"}, TypeCase{"Four", u"4", u"YES NO"},
        TypeCase{"Fraction", u"2.5", nullptr}, TypeCase{"Zero", u"0", nullptr},
        TypeCase{"Five", u"5", nullptr}, TypeCase{"Minus", u"-2", nullptr},
        TypeCase{"HexTwelve", u"&HC", nullptr}, TypeCase{"Word", u"abc", nullptr},
        TypeCase{"EmptyOrCancel", u"", nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NewParameter, AsksNameThenTypeWithTheExactTexts) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("CSpezial");
  run.toolkit.ClearLog();
  run.toolkit.AnswerInput(u"PRUEFDATUM");
  run.toolkit.AnswerInput(u"1");
  run.W("Fspezial").UserMenu("M_Neu");
  const auto inputs = run.LogOf("InputBox");
  EXPECT_THAT(
      inputs,
      ElementsAre("InputBox Neuer Parameter [Geben Sie den Namen für den neuen Parameter "
                  "ein: ] []",
                  "InputBox Parameter Typ [1:String 2:Ganzzahl 3:Reele Zahl 4:Ja/Nein] [1]"));
}

TEST(NewParameter, AnEmptyNameOrCancelStopsBeforeTheTypeQuestion) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("CSpezial");
  run.toolkit.ClearLog();
  run.toolkit.AnswerInput(u"");
  run.W("Fspezial").UserMenu("M_Neu");
  EXPECT_EQ(run.LogOf("InputBox").size(), 1u);
  EXPECT_EQ(run.LogOf("Fspezial").size(), 0u);
  EXPECT_EQ(run.tables.EntryCount(), 6);
}

// A name that would overwrite another parameter's value, or that the writer would refuse at
// PARAMETER SETZEN, is refused at once with the reason; one the CAD system may not take is
// asked about. Nothing is added after a refusal or a No, and the type is never asked.
TEST(NewParameter, ANameThatCannotGoOutIsRefusedOrAskedAboutAtOnce) {
  struct Case {
    const char* name;
    std::u16string typed;
    bool asks;  // a Ja/Nein question, answered No; else a message
    const char* said;
  };
  for (const Case& c : {
           Case{"ExistingMain", u"MASSE", false,
                "Den Parameter „MASSE“ gibt es schon: Hauptparameter „Masse in kg“. Jeder Name "
                "steht nur einmal in der Mapkey-Datei"},
           Case{"ExistingAdditional", u"GEPRUEFT", false,
                "gibt es schon: Zusatzparameter „Geprüft“"},
           Case{"ExistingSpecial", u"KUNDE", false, "gibt es schon: Spezialparameter."},
           // The CAD system takes names differing in case only for one: the existing one named.
           Case{"SpecialInOtherCase", u"kunde", false,
                "Den Parameter „KUNDE“ gibt es schon: Spezialparameter. „kunde“ unterscheidet "
                "sich nur in der Schreibweise davon"},
           Case{"MainInOtherCase", u"Masse", false,
                "Den Parameter „MASSE“ gibt es schon: Hauptparameter „Masse in kg“. „Masse“"},
           Case{"AdditionalInOtherCase", u"gepruefT", false,
                "„GEPRUEFT“ gibt es schon: Zusatzparameter „Geprüft“"},
           Case{"Semicolon", u"A;B", false,
                "Der Name des Parameters „A;B“ enthält ein Semikolon („;“)."},
           Case{"LeadingHash", u"#DONE", false, "Der Name des Parameters „#DONE“ beginnt mit „#“."},
           Case{"ControlCharacter", u"A\u0001B", false,
                "Der Name des Parameters „A[U+0001]B“ enthält das Steuerzeichen U+0001"},
           Case{"Tab", u"A\tB", true, "Leerzeichen oder andere Zeichen"},
           Case{"Umlaut", u"GRÖSSE", true,
                "Der Name „GRÖSSE“ enthält Leerzeichen oder andere Zeichen als Buchstaben A bis "
                "Z, Ziffern und „_“. Das CAD-System nimmt ihn womöglich nicht an."},
       }) {
    SCOPED_TRACE(c.name);
    WindowRun run("ui_param.dat", "ui_param.inf");
    run.Start();
    run.W("FMain").UserClick("CSpezial");
    const int before = run.tables.EntryCount();
    run.toolkit.AnswerInput(c.typed);
    if (c.asks) run.toolkit.AnswerMessage(MessageAnswer::No);
    run.toolkit.ClearLog();
    run.W("Fspezial").UserMenu("M_Neu");
    const auto boxes = run.LogOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], AllOf(HasSubstr(c.asks ? "MessageBox YesNo: " : "MessageBox Ok: "),
                                HasSubstr(c.said)));
    EXPECT_EQ(run.LogOf("InputBox Parameter Typ").size(), 0u);
    EXPECT_EQ(run.tables.EntryCount(), before);
  }
}

// Ja to the question adds the name as typed.
TEST(NewParameter, YesAddsANameTheCadSystemMayNotTakeAsTyped) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("CSpezial");
  run.toolkit.AnswerInput(u"Länge in mm");
  run.toolkit.AnswerMessage(MessageAnswer::Yes);
  run.toolkit.AnswerInput(u"3");
  run.W("Fspezial").UserMenu("M_Neu");
  const data::ParamRecord& added = run.tables.Entry(run.tables.EntryCount());
  EXPECT_EQ(added.name, "L\xE4nge in mm");
  EXPECT_EQ(added.type, "REAL NUMBER");
}

// The files hold the code page's bytes: a name with a character it lacks is refused at
// once, with the character named, and nothing is added.
TEST(NewParameter, ANameTheCodePageCannotHoldIsRefusedAndNothingAdded) {
  struct Case {
    std::u16string name;
    const char* said;
  };
  for (const Case& c :
       {Case{u"A\u0100", "„Ā“ (U+0100)"}, Case{u"\u90E8\u54C1", "„部“ (U+90E8)"},
        Case{u"ok \U0001F600", "„\xF0\x9F\x98\x80“ (U+1F600)"}, Case{u"\u0080", "(U+0080)"}}) {
    WindowRun run("ui_param.dat", "ui_param.inf");
    run.Start();
    run.W("FMain").UserClick("CSpezial");
    run.toolkit.ClearLog();
    run.toolkit.AnswerInput(c.name);
    run.W("Fspezial").UserMenu("M_Neu");
    EXPECT_EQ(run.LogOf("InputBox").size(), 1u) << c.said;  // no type question
    ASSERT_EQ(run.toolkit.Messages().size(), 1u) << c.said;
    EXPECT_THAT(text::ToUtf8(run.toolkit.Messages()[0]),
                AllOf(HasSubstr("Der Name enthält das Zeichen "), HasSubstr(c.said),
                      HasSubstr("das die Mapkey-Datei nicht darstellen kann")));
    EXPECT_EQ(run.tables.EntryCount(), 6);
  }
}

// Typing is taken through the code page too: an edit that brings in a character it lacks
// leaves the text as it was, raises nothing, and never reaches the table.
TEST(ListWindowTyping, ACharacterTheCodePageLacksIsRefused) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  RecordingWindow& w = run.W("FHauptpar");
  w.Get("Tex", 2).Type(u"Stahl €");  // Windows-1252 has the euro sign
  run.toolkit.ClearLog();
  w.Get("Tex", 2).Type(u"Stahl \u20AC \u03A9");
  EXPECT_EQ(w.Get("Tex", 2).Text(), u"Stahl €");
  // Shown again, and the status line says which character went.
  EXPECT_THAT(run.toolkit.Log(),
              ElementsAre("FHauptpar.Note: Das Zeichen „Ω“ (U+03A9) kann die Mapkey-Datei nicht "
                          "darstellen; es wurde nicht übernommen.",
                          "FHauptpar.Tex(2).Text=Stahl €"));
  w.UserMenu("M_zurück");
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 2)).value, "Stahl \x80");
}

// A search text the code page cannot hold is in no name; it is said, not an error.
TEST(ListWindowSearch, ATextTheCodePageCannotHoldIsNotFound) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  run.toolkit.AnswerInput(u"\u0100");
  run.W("FHauptpar").UserMenu("M_Suchen");
  ASSERT_EQ(run.toolkit.Messages().size(), 1u);
  EXPECT_EQ(run.toolkit.Messages()[0], u"\u201E\u0100\u201C wurde nicht gefunden.");
}

TEST(NewParameter, TwoAdditionsAddRowsBelowAndGrowTheWindowByOnePitchEach) {
  WindowRun run("ui_param.dat", "ui_param.inf");  // one special parameter: k = 1
  run.Start();
  run.W("FMain").UserClick("CSpezial");
  RecordingWindow& w = run.W("Fspezial");
  w.Get("Tex", 1).Type(u"getippt");
  const float height = w.OuterHeight();
  EXPECT_EQ(height, 1515);

  for (const char16_t* name : {u" Prüfer ", u"ANZAHL"}) {
    run.toolkit.AnswerInput(name);
    run.toolkit.AnswerInput(name[0] == u' ' ? u"1" : u"2");
    if (name[0] == u' ') run.toolkit.AnswerMessage(MessageAnswer::Yes);  // blanks: added as typed
    run.W("Fspezial").UserMenu("M_Neu");
  }
  EXPECT_EQ(run.tables.SpecialCount(), 3);
  for (int row : {2, 3}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(w.Get("Lab", row).Top(), w.Get("Lab", row - 1).Top() + 382.5f);
    EXPECT_EQ(w.Get("Tex", row).Top(), w.Get("Lab", row).Top());
    EXPECT_TRUE(w.Get("Tex", row).Visible());
    EXPECT_EQ(w.Get("Tex", row).Text(), u"");
    EXPECT_FALSE(w.Get("Chk", row).Checked());
    EXPECT_FALSE(w.Get("Chk", row).Enabled());
  }
  EXPECT_EQ(w.Get("Lab", 2).Text(), u" Prüfer ");
  EXPECT_EQ(w.OuterHeight(), height + 2 * 382.5f);
  EXPECT_EQ(w.Focused(), "Tex(3)");
  EXPECT_THAT(
      run.LogOf("Fspezial.Height"),
      ElementsAre("Fspezial.Height=1515", "Fspezial.Height=1897.5", "Fspezial.Height=2280"));

  const data::ParamRecord& added = run.tables.Entry(run.tables.EntryCount());
  EXPECT_EQ(added.name, "ANZAHL");
  EXPECT_EQ(added.type, "INTEGER");
  EXPECT_EQ(added.number, 3);
  EXPECT_EQ(added.group, data::ParamGroup::Special);
  EXPECT_FALSE(added.designate);
  EXPECT_EQ(added.value, "");

  // Typed into the new row, back, written: the new entries go out last.
  w.Get("Tex", 3).Type(u"12");
  w.UserMenu("M_zuruck");
  run.W("FMain").UserClick("Setzen");
  const std::string file = ReadBytes(run.Output());
  EXPECT_THAT(file, HasSubstr("#STRING; Pr\xFC"
                              "fer ;;\\\r\nmapkey(continued) #INTEGER;ANZAHL;;\\\r\n"
                              "mapkey(continued) #DONE;\\\r\n"));
  EXPECT_THAT(file, HasSubstr("#ANZAHL;12;\\\r\nmapkey(continued) #DONE-RETURN;#DONE;\\\r\n"));
  EXPECT_THAT(file, HasSubstr("#KUNDE;getippt;\\\r\n"));
}

TEST(NewParameter, AFullTableRefusesWithAMessageAndAsksNothing) {
  WindowRun run("ui_param.dat", "");
  std::string inf = "L\r\n---\r\nN T W\r\n";
  for (int i = 0; i < data::kMaxRows - 5; ++i) inf += "S" + std::to_string(i) + " STRING x\r\n";
  WriteBytes(run.Dir() / "param.inf", inf);
  run.Start();
  ASSERT_EQ(run.tables.EntryCount(), data::kMaxRows);
  run.W("FMain").UserClick("CSpezial");
  run.toolkit.ClearLog();
  run.W("Fspezial").UserMenu("M_Neu");
  ASSERT_EQ(run.toolkit.Log().size(), 1u);
  EXPECT_THAT(run.toolkit.Log()[0], HasSubstr("MessageBox Ok: Es kann kein weiterer Parameter"));
  EXPECT_EQ(run.tables.EntryCount(), data::kMaxRows);
}

// A greyed tick is easily read as "cannot be changed" alone: its tooltip says what it means.
TEST(ListWindow, TheCheckBoxSaysWhetherTheParameterIsDesignated) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  RecordingWindow& main = run.W("FHauptpar");
  EXPECT_EQ(main.Get("Chk", 1).ToolTip(), u"Wird bezeichnet (festgelegt in param.dat)");
  EXPECT_EQ(main.Get("Chk", 2).ToolTip(), u"Wird nicht bezeichnet (festgelegt in param.dat)");
  main.UserMenu("M_zurück");
  run.W("FMain").UserClick("CSpezial");
  EXPECT_EQ(run.W("Fspezial").Get("Chk", 1).ToolTip(),
            u"Wird nicht bezeichnet (Spezialparameter werden nie bezeichnet)");
}

// Page Down and Ctrl+End in a list of 40 rows whose screen shows 20: the focus lands on exact
// rows, the value typed there is the row's, and "Zurück" takes it into the table.
TEST(ListWindow, PageAndJumpKeysFocusExactRowsAndTypingGoesThere) {
  WindowRun run("ui_param.dat", "");
  WriteMainRows(run, 40);
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  RecordingWindow& w = run.W("FHauptpar");
  EXPECT_EQ(w.Get("Tex", 20).Top(), 7507.5f);  // 240 + 19 x 382.5: within a page of 7650
  w.SetPageHeight(7650);
  w.UserFocus("Tex", 1);
  run.toolkit.ClearLog();
  w.UserKey(Key::PageDown);
  w.Get("Tex", 20).Type(u"seite");
  w.UserKey(Key::CtrlEnd);
  w.Get("Tex", 40).Type(u"ende");
  w.UserKey(Key::PageUp);
  w.UserKey(Key::CtrlHome);
  EXPECT_THAT(run.toolkit.Log(), ElementsAre("FHauptpar.Tex(20).Focus", "FHauptpar.Tex(40).Focus",
                                             "FHauptpar.Tex(21).Focus", "FHauptpar.Tex(1).Focus"));
  w.UserMenu("M_zurück");
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 20)).value, "seite");
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 40)).value, "ende");
  EXPECT_EQ(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, 21)).value, "v21");
}

// As the backends that show a part of a list make it: a row is made when it is first asked
// for, and shows and takes back what a row made at the load would.
TEST(ListWindow, RowsMadeWhenNeededShowTheirEntriesAndOnlyTheyAreTakenBack) {
  WindowRun run("ui_param.dat", "");
  WriteMainRows(run, 300);
  run.W("FHauptpar").MakeRowsWhenNeeded();
  run.Start();
  run.toolkit.ClearLog();
  run.W("FMain").UserClick("Hauptparameter");
  RecordingWindow& w = run.W("FHauptpar");
  // Only row 1; the window's height follows from it.
  EXPECT_THAT(run.LogOf("FHauptpar.Lab("), ElementsAre("FHauptpar.Lab(1).Text=Parameter 1"));
  EXPECT_EQ(w.OuterHeight(), 240 + 382.5f * 299 + 1275);
  EXPECT_FALSE(w.Has("Tex", 150));

  EXPECT_EQ(w.Get("Tex", 150).Text(), u"v150");
  EXPECT_EQ(w.Get("Lab", 150).Text(), u"Parameter 150");
  EXPECT_EQ(w.Get("Chk", 150).Top(), 240 + 382.5f * 149);
  run.toolkit.AnswerInput(u"parameter 222");
  w.UserMenu("M_Suchen");
  EXPECT_EQ(w.Focused(), "Tex(222)");
  w.Get("Tex", 222).Type(u"neu");
  w.SetPageHeight(7650);
  w.UserFocus("Tex", 1);
  w.UserKey(Key::PageDown);
  EXPECT_EQ(w.Focused(), "Tex(20)");
  w.UserKey(Key::CtrlEnd);
  EXPECT_EQ(w.Focused(), "Tex(300)");

  // A row never made shows its entry's value still: nothing to take back.
  run.tables.SetEntryValue(run.tables.FindEntry(data::ParamGroup::Main, 100), "anders");
  w.UserMenu("M_zurück");
  const auto value = [&](int row) {
    return run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Main, row)).value;
  };
  EXPECT_EQ(value(222), "neu");
  EXPECT_EQ(value(150), "v150");
  EXPECT_EQ(value(100), "anders");
  EXPECT_FALSE(w.Has("Tex", 100));
}

// The designer widens or narrows a list window: the values take the room or keep their
// designed width (their least), the captions give up what is missing, and the check boxes
// keep their distance from the right edge, new rows included.
TEST(ListWindow, TheValueColumnWidensWithTheWindowAndTheCheckBoxesStayInView) {
  const struct {
    float inside;  // twips; FHauptpar is designed 6390 wide
    float labWidth, texLeft, texWidth, chkLeft, lineWidth;
  } cases[] = {
      {6390, 2895, 3240, 2415, 5880, 6600},  // as designed
      {8390, 2895, 3240, 4415, 7880, 8600},  // 2000 wider
      {5390, 1895, 2240, 2415, 4880, 6600},  // 1000 narrower
      {3000, 0, -150, 2415, 2490, 6600},     // narrower than the captions can give
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inside);
    WindowRun run("ui_param.dat", "ui_param.inf");
    run.Start();
    run.W("FMain").UserClick("Hauptparameter");
    RecordingWindow& w = run.W("FHauptpar");
    w.SetInsideWidth(c.inside);
    for (int row : {1, 3}) {
      EXPECT_EQ(w.Get("Lab", row).Left(), 240);
      EXPECT_EQ(w.Get("Lab", row).Width(), c.labWidth);
      EXPECT_EQ(w.Get("Tex", row).Left(), c.texLeft);
      EXPECT_EQ(w.Get("Tex", row).Width(), c.texWidth);
      EXPECT_EQ(w.Get("Chk", row).Left(), c.chkLeft);
      EXPECT_EQ(w.Get("Chk", row).Width(), 255);
    }
    EXPECT_EQ(w.Get("Line1").Width(), c.lineWidth);
    EXPECT_EQ(w.Get("Line2").Left(), 0);
  }
}

}  // namespace
}  // namespace paramkey::ui::testing
