/*
 * Drives the main window through a recording toolkit and checks start-up, writing, cancelling, F1
 * and the way into the three list windows. Each test builds its own WindowRun, whose directory
 * holds the definition and listing files as param.dat and param.inf; files are changed before
 * Start, because the start-up load reads them. User actions then run the window logic
 * synchronously, and the result is read from the toolkit's log, the shared tables and the output
 * file. Answers to boxes and questions must be queued before the action that raises them. Text
 * typed in a list window reaches the tables, and so the macro, only after its M_zurück command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "allocation_limit.h"
#include "text/code_page.h"
#include "window_test_support.h"

namespace paramkey::ui::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A command the window's design does not have is the logic's fault, not the user's: the
// main window and a list window report it the same way (in the program: an abort).
TEST(MainWindow, ACommandNoDesignHasIsAProgrammingErrorInEveryWindow) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  // Two things are required at once: the support window records a test failure with this text, and
  // std::logic_error reaches the caller. If nothing were thrown, EXPECT_THROW would add a second
  // failure and the outer macro, which accepts exactly one, would fail.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(run.W("FMain").RaiseMenu("M_Neu"), std::logic_error),
                          "FMain has no command M_Neu");
  run.W("FMain").UserClick("Hauptparameter");
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(run.W("FHauptpar").RaiseMenu("M_Neu"), std::logic_error),
                          "FHauptpar has no command M_Neu");
}

TEST(MainWindow, StartUpLoadRunsInsideTheLoadEventBeforeTheWindowShows) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  // Left over on purpose: a macro from an earlier run must be gone once start-up is done, so that
  // it cannot be taken for this model's.
  WriteBytes(run.Output(), "stale macro of another model");
  run.Start();
  EXPECT_THAT(run.toolkit.Log(), ElementsAre("FMain.Load", "FMain.Show"));
  EXPECT_FALSE(fs::exists(run.Output()));
  // Three main and two additional definitions plus the one special parameter that only the listing
  // has: 3 + 2 + 1 = 6.
  EXPECT_EQ(run.tables.EntryCount(), 6);
  EXPECT_EQ(run.tables.SpecialCount(), 1);
  EXPECT_TRUE(run.W("FMain").Get("CSpezial").Visible());
  // Only the main window is loaded; list windows load on their first showing.
  EXPECT_FALSE(run.W("FHauptpar").Loaded());
}

TEST(MainWindow, WithoutSpecialParametersTheSpecialButtonIsHiddenAndSkippedByTab) {
  WindowRun run("ui_param.dat", "ui_no_special.inf");
  run.Start();
  // The button is hidden between Load and Show, so it never appears on the screen. With a special
  // parameter there is no Visible entry at all, as the design already shows it.
  EXPECT_THAT(run.toolkit.Log(),
              ElementsAre("FMain.Load", "FMain.CSpezial.Visible=0", "FMain.Show"));
  EXPECT_THAT(run.W("FMain").FocusOrder(),
              ElementsAre("Hauptparameter", "Zusatzparameter", "Setzen", "Abbruch"));
}

TEST(MainWindow, TabOrderAndFirstFocus) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  EXPECT_THAT(run.W("FMain").FocusOrder(),
              ElementsAre("Hauptparameter", "Zusatzparameter", "Setzen", "Abbruch", "CSpezial"));
  EXPECT_EQ(run.W("FMain").Focused(), "Hauptparameter");
}

TEST(MainWindow, StartUpErrorShowsItsMessageBeforeAnyWindowAndEndsWithCode1) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  WriteBytes(run.Dir() / "param.dat", "Kopf\r\nBENENNUNG|Benennung|STRING\r\n");
  WriteBytes(run.Output(), "stale");
  run.Start();
  ASSERT_EQ(run.toolkit.Messages().size(), 1u);
  EXPECT_THAT(text::ToUtf8(run.toolkit.Messages()[0]), HasSubstr("Zeile 2"));
  EXPECT_EQ(run.toolkit.Log().back(), "EndProgram 1");
  EXPECT_TRUE(run.LogOf("FMain.Show").empty());
  // The old macro is removed even when the start-up fails.
  EXPECT_FALSE(fs::exists(run.Output()));
  EXPECT_EQ(run.toolkit.Run(), 1);
}

TEST(MainWindow, SetzenRightAfterStartUpWritesListedValuesAndDefaultsThenEnds) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Setzen");
  EXPECT_EQ(run.toolkit.Log().back(), "EndProgram 0");
  EXPECT_TRUE(run.toolkit.Messages().empty());
  const std::string file = ReadBytes(run.Output());
  EXPECT_THAT(file, HasSubstr("#MODIFY;#CONFIRM;#WERKSTOFF;St 37;\\\r\n"));
  // The macro holds code page bytes, not UTF-8: ü is the single byte FC.
  EXPECT_THAT(file, HasSubstr("#MODIFY;#CONFIRM;#KUNDE;M\xFCller GmbH;\\\r\n"));
  EXPECT_THAT(file, HasSubstr("#MODIFY;#CONFIRM;#MASSE;0;\\\r\n"));  // the default
  // Only designated parameters are in this closing selection, so WERKSTOFF and KUNDE are missing
  // although their values are written above. The last line has no trailing backslash, which ends
  // the continued mapkey.
  EXPECT_THAT(file,
              HasSubstr("mapkey(continued) #BENENNUNG;#MASSE;#ZEICHNER;#DONE SEL;#DONE;\r\n"));
}

TEST(MainWindow, RefusedWriteShowsTheReasonAndKeepsTheWindow) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.W("FMain").UserClick("Hauptparameter");
  // The semicolon separates the fields of the macro, so this value would split into "St 37" and a
  // further field " #RUN".
  run.W("FHauptpar").Get("Tex", 2).Type(u"St 37; #RUN");
  run.W("FHauptpar").UserMenu("M_zurück");
  run.toolkit.AnswerQuestion({QuestionChoice::Back, 0});
  run.W("FMain").UserClick("Setzen");
  ASSERT_EQ(run.toolkit.Questions().size(), 1u);
  ASSERT_EQ(run.toolkit.Questions()[0].size(), 1u);
  const std::string line = text::ToUtf8(run.toolkit.Questions()[0][0]);
  EXPECT_THAT(line, HasSubstr("Hauptparameter · Werkstoff: „St 37; #RUN“"));
  EXPECT_THAT(line, HasSubstr("Semikolon"));
  EXPECT_THAT(run.toolkit.Log(),
              Contains(HasSubstr("AskBeforeWriting Diesen Wert kann die Mapkey-Datei nicht "
                                 "aufnehmen; geschrieben wird erst, wenn er geändert ist.")));
  EXPECT_FALSE(run.toolkit.Ended());
  EXPECT_TRUE(run.W("FMain").Visible());
  EXPECT_FALSE(fs::exists(run.Output()));
  // Corrected, the write goes through.
  run.W("FMain").UserClick("Hauptparameter");
  run.W("FHauptpar").Get("Tex", 2).Type(u"St 37");
  run.W("FHauptpar").UserMenu("M_zurück");
  run.W("FMain").UserClick("Setzen");
  EXPECT_EQ(run.toolkit.ExitCode(), 0);
  EXPECT_TRUE(fs::exists(run.Output()));
}

// Memory that runs out while PARAMETER SETZEN writes: the box prepared at start-up says so,
// nothing is written, the window stays with every edit, and once memory is there again the
// next click writes. Both a value too large for what is left and no memory at all.
TEST(MainWindow, RunningOutOfMemoryWhileWritingKeepsTheWindowAndEveryEdit) {
  struct Case {
    const char* name;
    size_t valueLength;
    size_t memoryLeft;
  };
  // The first value has 4 Mi characters with 1 MiB left, so a copy of it cannot fit; the second is
  // short, but not a single allocation succeeds.
  for (const Case& c :
       {Case{"large value", size_t{4} << 20, size_t{1} << 20}, Case{"no memory left", 8, 0}}) {
    SCOPED_TRACE(c.name);
    WindowRun run("ui_param.dat", "ui_param.inf");
    run.Start();
    run.W("FMain").UserClick("Hauptparameter");
    const std::u16string typed(c.valueLength, u'x');
    run.W("FHauptpar").Get("Tex", 2).Type(typed);
    run.W("FHauptpar").UserMenu("M_zurück");
    run.toolkit.ClearLog();
    // The counter is compared with its earlier reading, which proves that this click really hit
    // the limit.
    const long refusedBefore = test::AllocationLimit::Refused();
    {
      // The limit covers the click alone. The checks below allocate memory themselves and must run
      // after the block has lifted it.
      test::AllocationLimit limit(c.memoryLeft);
      run.W("FMain").UserClick("Setzen");
    }
    EXPECT_GT(test::AllocationLimit::Refused(), refusedBefore);
    ASSERT_EQ(run.LogOf("OutOfMemoryBox: ").size(), 1u)
        << ::testing::PrintToString(run.toolkit.Log());
    EXPECT_THAT(run.LogOf("OutOfMemoryBox: ")[0],
                HasSubstr("Der Arbeitsspeicher reicht nicht aus, um die Mapkey-Datei zu "
                          "schreiben. Es wurde nichts geschrieben; Ihre Eingaben sind erhalten."));
    EXPECT_FALSE(run.toolkit.Ended());
    EXPECT_TRUE(run.W("FMain").Visible());
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(run.Dir()))
      files.push_back(e.path().filename().string());
    // Only the two input files are left: neither an output nor a partly written temporary file.
    EXPECT_THAT(files, ::testing::UnorderedElementsAre("param.dat", "param.inf"));
    EXPECT_EQ(run.W("FHauptpar").Get("Tex", 2).Text(), typed);

    // The same click again without retyping; the value comes from the tables, which the failed
    // attempt left intact.
    run.W("FMain").UserClick("Setzen");
    EXPECT_EQ(run.toolkit.ExitCode(), 0);
    EXPECT_THAT(ReadBytes(run.Output()), HasSubstr(";" + std::string(c.valueLength, 'x') + ";\\"));
  }
}

TEST(MainWindow, AbbruchAsksAndEndsOnlyOnYesWritingNothing) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.toolkit.AnswerMessage(MessageAnswer::No);
  run.W("FMain").UserClick("Abbruch");
  EXPECT_EQ(run.toolkit.Log().back(), "MessageBox YesNo: Wirklch ? ");
  EXPECT_FALSE(run.toolkit.Ended());
  EXPECT_TRUE(run.W("FMain").Visible());

  run.toolkit.AnswerMessage(MessageAnswer::Yes);
  run.W("FMain").UserClick("Abbruch");
  EXPECT_EQ(run.toolkit.Log().back(), "EndProgram 0");
  EXPECT_FALSE(fs::exists(run.Output()));
}

TEST(MainWindow, ClosingTheFrameAsksLikeAbbruch) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.toolkit.AnswerMessage(MessageAnswer::No);
  // The close request alone does not close the window; the answer to the question decides.
  run.W("FMain").UserClose();
  EXPECT_FALSE(run.toolkit.Ended());
  run.toolkit.AnswerMessage(MessageAnswer::Yes);
  run.W("FMain").UserClose();
  EXPECT_TRUE(run.toolkit.Ended());
  EXPECT_FALSE(fs::exists(run.Output()));
}

TEST(MainWindow, TheLabelShowsTheAuthorshipNoteAndChangesNothing) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.toolkit.ClearLog();
  run.W("FMain").UserClick("Label1");
  ASSERT_EQ(run.toolkit.Log().size(), 1u);
  EXPECT_THAT(run.toolkit.Log()[0], HasSubstr("MessageBox Ok: paramkey"));
  EXPECT_TRUE(run.W("FMain").Visible());
}

// F1: what --info prints, read again from the file the run reads; nothing changes.
TEST(MainWindow, F1ShowsWhichDefinitionFileTheSeatReads) {
  WindowRun run("ui_param.dat", "ui_param.inf");
  run.Start();
  run.toolkit.ClearLog();
  run.W("FMain").UserKey(Key::F1);
  ASSERT_EQ(run.toolkit.Messages().size(), 1u);
  const std::string shown = text::ToUtf8(run.toolkit.Messages()[0]);
  EXPECT_THAT(shown, ::testing::StartsWith("paramkey "));
  EXPECT_THAT(shown, HasSubstr("\nDefinitionsdatei: "));
  EXPECT_THAT(shown, HasSubstr("param.dat\n  Grund:     mit -d angegeben\n  Geändert:  "));
  // By hand: gtest's regular expressions on Windows know no repetition count.
  const size_t digest = shown.find("  SHA-256:   ");
  // Must stop the test here: with npos the sums below would wrap around.
  ASSERT_NE(digest, std::string::npos);
  // The label has 13 characters, a SHA-256 digest 64 hexadecimal digits (256 / 4), and one line
  // feed ends the text.
  EXPECT_EQ(shown.size(), digest + 13 + 64 + 1);
  // The first character that is no lower-case hex digit must be that final line feed.
  EXPECT_EQ(shown.find_first_not_of("0123456789abcdef", digest + 13), shown.size() - 1);
  EXPECT_TRUE(run.W("FMain").Visible());
  EXPECT_FALSE(fs::exists(run.Output()));
}

TEST(MainWindow, EachButtonHidesTheMainWindowAndShowsItsList) {
  const struct {
    const char* button;
    const char* list;
  } cases[] = {
      {"Hauptparameter", "FHauptpar"}, {"Zusatzparameter", "FZusatz"}, {"CSpezial", "Fspezial"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // A new run for each button, since a list logs its Load only on the first showing.
    WindowRun run("ui_param.dat", "ui_param.inf");
    run.Start();
    run.toolkit.ClearLog();
    run.W("FMain").UserClick(c.button);
    const auto& log = run.toolkit.Log();
    // Guards log[1] below. The entries between Load and Show differ from list to list, so only the
    // first two and the last are compared.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "FMain.Hide");
    EXPECT_EQ(log[1], std::string(c.list) + ".Load");
    EXPECT_EQ(log.back(), std::string(c.list) + ".Show");
    EXPECT_FALSE(run.W("FMain").Visible());
  }
}

}  // namespace
}  // namespace paramkey::ui::testing
