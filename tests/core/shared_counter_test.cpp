// The site's counter in one process: what a draw reads and writes, the log, and each way a
// counter can fail. Many processes at once: counter_processes_test.cpp.
#include "platform/shared_counter.h"

#include <gtest/gtest.h>

#include "session/site_values.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace paramkey {
namespace {
using test::ReadBytes;
using test::TempDir;
using test::UserErrorMessage;
using test::WriteBytes;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

platform::CounterDraw Draw(const fs::path& counter, unsigned long long largest = 99999,
                           std::chrono::milliseconds wait = 2000ms) {
  return platform::DrawFromCounter(
      counter, wait, largest, [](unsigned long long n) { return "line " + std::to_string(n); });
}

// Holds the counter's lock as another designer's draw does, through a handle of its own.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& counter) {
#ifdef _WIN32
    // Both sharing flags are needed: without them the draw under test would already fail to open
    // the file and never meet the lock.
    handle_ = CreateFileW(counter.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    OVERLAPPED at{};
    // One byte at the offset the counter code itself uses. Windows refuses reads of a locked range
    // to other handles, so this byte has to lie outside the number's text for the counter to stay
    // readable.
    at.Offset = static_cast<DWORD>(platform::kCounterLockOffset);
    EXPECT_TRUE(LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at));
#else
    // A write lock needs a descriptor that is open for writing.
    fd_ = ::open(counter.c_str(), O_RDWR);
    // The empty braces matter: locks of an open file description require l_pid to be 0.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(platform::kCounterLockOffset);
    range.l_len = 1;
    // This kind of lock belongs to the open file description and not to the process. An ordinary
    // F_SETLK lock would not conflict with a draw made in the same process, and the test would see
    // no waiting at all.
    EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &range), 0);
#endif
  }
  // Closing the handle or descriptor also gives up the lock, so the end of the scope lets the next
  // draw through.
  ~HeldLock() {
#ifdef _WIN32
    CloseHandle(handle_);
#else
    ::close(fd_);
#endif
  }
  // A copy would close the same handle a second time.
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
#ifdef _WIN32
  HANDLE handle_;
#else
  int fd_;
#endif
};

// The largest number accepted is 18446744073709551615, the end of 64 bits; one more is refused
// instead of wrapping to 0. Text after the first line is ignored, but a second number on that line
// makes it invalid.
TEST(CounterNumber, ReadsTheFirstLineOnly) {
  struct Case {
    const char* name;
    std::string_view text;
    bool ok;
    unsigned long long number;
  } cases[] = {
      {"plain", "42", true, 42},
      {"line end", "42\r\nSeit 2019, Herr Maier\r\n", true, 42},
      {"blanks around", " \t42 \n", true, 42},
      {"zeros", "00042\n", true, 42},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "7\n",
       true, 7},
      {"largest", "18446744073709551615", true, 18446744073709551615ULL},
      {"too large", "18446744073709551616", false, 0},
      {"empty", "", false, 0},
      {"empty first line", "\n42\n", false, 0},
      {"word", "Nummer 42\n", false, 0},
      {"sign", "-1\n", false, 0},
      {"two numbers", "42 43\n", false, 0},
  };
  for (const Case& c : cases) {
    unsigned long long number = 0;
    EXPECT_EQ(platform::CounterNumber(c.text, number), c.ok) << c.name;
    // The number is compared only after a success; what a failed read leaves in it is not part of
    // the contract tested here.
    if (c.ok) {
      EXPECT_EQ(number, c.number) << c.name;
    }
  }
}

// A number that gets longer must push the rest along: 999 becomes 1000 and the following line
// stays whole. Leading zeros keep the width, so 00042 becomes 00043, and a byte order mark and
// blanks around the number stay.
TEST(DrawFromCounter, WritesTheNextNumberInPlaceAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string before;
    unsigned long long number;
    std::string after;
  } cases[] = {
      {"plain", "42", 43, "43"},
      {"rest kept", "42\r\nSeit 2019\r\n", 43, "43\r\nSeit 2019\r\n"},
      {"width kept", "00042\n", 43, "00043\n"},
      {"one more digit", "999\nRest\n", 1000, "1000\nRest\n"},
      {"blanks kept", "\xEF\xBB\xBF 9 \n", 10, "\xEF\xBB\xBF 10 \n"},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so no log or counter is carried over from the one before.
    TempDir dir;
    WriteBytes(dir / "nummern.txt", c.before);
    EXPECT_EQ(Draw(dir / "nummern.txt").number, c.number) << c.name;
    EXPECT_EQ(ReadBytes(dir / "nummern.txt"), c.after) << c.name;
  }
}

TEST(DrawFromCounter, AppendsALineToTheLogBesideIt) {
  TempDir dir;
  WriteBytes(dir / "nummern.txt", "0\n");
  // The ending is added to the whole file name and does not replace .txt.
  EXPECT_EQ(platform::CounterLogFile(dir / "nummern.txt"), dir / "nummern.txt.log");
  // The counter holds the last number drawn, not the next one: starting from 0, three draws give
  // 1, 2 and 3.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Draw(dir / "nummern.txt").logProblem.empty());
#ifdef _WIN32
  EXPECT_EQ(ReadBytes(dir / "nummern.txt.log"), "line 1\r\nline 2\r\nline 3\r\n");
#else
  EXPECT_EQ(ReadBytes(dir / "nummern.txt.log"), "line 1\nline 2\nline 3\n");
#endif
}

// A log that cannot be written costs the designer nothing: the number is drawn, and the
// status line says what became of the log.
TEST(DrawFromCounter, ALogThatCannotBeWrittenStillGivesTheNumber) {
  TempDir dir;
  WriteBytes(dir / "nummern.txt", "5\n");
  // A directory in the log's place makes opening it fail whatever rights the user has.
  fs::create_directory(dir / "nummern.txt.log");
  const platform::CounterDraw drawn = Draw(dir / "nummern.txt");
  EXPECT_EQ(drawn.number, 6u);
  EXPECT_NE(drawn.logProblem.find("Das Protokoll „" + (dir / "nummern.txt.log").string() +
                                  "“ kann nicht fortgeschrieben werden"),
            std::string::npos)
      << drawn.logProblem;
  // The counter has moved on although the log failed, so number 6 is not given out a second time.
  EXPECT_EQ(ReadBytes(dir / "nummern.txt"), "6\n");
}

TEST(DrawFromCounter, RefusesWithTheFileAndTheReasonAndDrawsNothing) {
  TempDir dir;
  const fs::path counter = dir / "nummern.txt";
  const std::string named = "Die Zählerdatei „" + counter.string() + "“ ";
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    // The largest number the template has room for. From 99999 the next would be 100000, which is
    // refused. In the last case the counter stands at the end of 64 bits, where adding one would
    // give 0, so the message cannot name the next number.
    unsigned long long largest;
    std::string message;
  } cases[] = {
      {"missing", nullptr, 99999,
       named + "kann nicht geöffnet werden: Die Datei oder das Verzeichnis gibt es nicht. Es "
               "wurde keine Nummer gezogen."},
      {"no number", "Nummer 42\n", 99999,
       named + "hält in der ersten Zeile keine Zahl, sondern „Nummer 42“. Dort muss die "
               "zuletzt gezogene Nummer stehen. Es wurde keine Nummer gezogen."},
      {"too wide", "99999\n", 99999,
       named + "gäbe als nächste Nummer 100000, die Vorlage hat aber nur Platz bis 99999. Es "
               "wurde keine Nummer gezogen."},
      {"at the end of numbers", "18446744073709551615\n", ~0ULL,
       named + "gäbe als nächste Nummer eine zu große Zahl, die Vorlage hat aber nur Platz bis "
               "18446744073709551615. Es wurde keine Nummer gezogen."},
  };
  for (const Case& c : cases) {
    // The cases share one path, so the file of the case before must go; the row without text
    // relies on this. Removing a file that does not exist is no error.
    fs::remove(counter);
    if (c.text) WriteBytes(counter, c.text);
    EXPECT_EQ(UserErrorMessage([&] { Draw(counter, c.largest); }), c.message) << c.name;
    if (c.text) {
      EXPECT_EQ(ReadBytes(counter), c.text) << c.name;
    } else {
      EXPECT_FALSE(fs::exists(counter)) << "a missing counter is never made";
    }
    // A refused draw leaves no line in the log, not even an empty log file.
    EXPECT_FALSE(fs::exists(dir / "nummern.txt.log")) << c.name;
  }
}

TEST(DrawFromCounter, ADirectoryIsNoCounter) {
  TempDir dir;
  fs::create_directory(dir / "nummern.txt");
  const std::string message = UserErrorMessage([&] { Draw(dir / "nummern.txt"); });
  // Only the start of the message is compared, because Linux and Windows report different errors
  // when a directory is opened for writing.
  EXPECT_NE(message.find("Die Zählerdatei „" + (dir / "nummern.txt").string() + "“ "),
            std::string::npos)
      << message;
}

TEST(DrawFromCounter, GivesUpWhenLockedPastTheLimit) {
  TempDir dir;
  WriteBytes(dir / "nummern.txt", "42\n");
  {
    // The inner block ends the lock before the last draw of this test. The wait is cut to 300 ms,
    // which the message shows as 0,3 seconds.
    HeldLock held(dir / "nummern.txt");
    EXPECT_EQ(UserErrorMessage([&] { Draw(dir / "nummern.txt", 99999, 300ms); }),
              "Die Zählerdatei „" + (dir / "nummern.txt").string() +
                  "“ ist seit 0,3 Sekunden gesperrt: Ein anderes Programm zieht gerade eine "
                  "Nummer oder hält die Datei gesperrt. Es wurde keine Nummer gezogen. Bitte "
                  "versuchen Sie es gleich noch einmal.");
    // Reading is never blocked by the lock: the check and an editor see the number.
    EXPECT_EQ(ReadBytes(dir / "nummern.txt"), "42\n");
  }
  EXPECT_EQ(Draw(dir / "nummern.txt").number, 43u);  // once let go, the next draw goes on
}

// The session's use case: the template around the number, and nothing drawn when the
// template cannot give a value.
TEST(DrawNumber, PutsTheNumberIntoTheTemplate) {
  TempDir dir;
  WriteBytes(dir / "nummern.txt", "42\n");
  rules::SiteContext context = rules::TakeSiteContext(dir.Path());
  context.values.user.bytes = "mueller";
  // A fixed year in place of today's, so that {:Datum JJ} gives 26 in any year.
  context.values.year = 2026;
  const rules::ValueOf values = [](std::string_view name) -> std::optional<std::string> {
    if (name == "WERK") return std::string("W2");
    // No value means that there is no such parameter, which is different from a parameter with an
    // empty value.
    return std::nullopt;
  };
  std::string problem;
  const auto tmpl = rules::Template::Parse("{WERK}-{:Datum JJ}-#####/##", problem);
  ASSERT_TRUE(tmpl) << problem;
  const session::DrawnNumber drawn =
      session::DrawNumber("ZEICHNUNGSNUMMER", dir / "nummern.txt", *tmpl, context, values);
  // The counter goes from 42 to 43 and fills both runs: five places give 00043, two places give
  // 43. WERK gives W2.
  EXPECT_EQ(drawn.value, "W2-26-00043/43");
  EXPECT_EQ(drawn.status, "Nummer W2-26-00043/43 gezogen");

  // The narrowest run is the limit: 99 for "##".
  WriteBytes(dir / "nummern.txt", "99\n");
  EXPECT_NE(UserErrorMessage([&] {
              session::DrawNumber("ZEICHNUNGSNUMMER", dir / "nummern.txt", *tmpl, context, values);
            }).find("nur Platz bis 99"),
            std::string::npos);
  // From 99 the next number would be 100. The run of five has room for it, the run of two has not,
  // so nothing is written.
  EXPECT_EQ(ReadBytes(dir / "nummern.txt"), "99\n");
}

TEST(DrawNumber, DrawsNothingForATemplateWithoutAValue) {
  TempDir dir;
  WriteBytes(dir / "nummern.txt", "42\n");
  rules::SiteContext context = rules::TakeSiteContext(dir.Path());
  const rules::ValueOf values = [](std::string_view) { return std::optional<std::string>(); };
  // These templates can all be parsed; they are refused when a number is to be drawn. Each refusal
  // must come before the counter is touched, since a number drawn for a value that cannot be used
  // would be lost.
  struct Case {
    const char* name;
    const char* user;
    const char* source;
    std::string message;
  } cases[] = {
      {"no #", "mueller", "4711",
       "Die Vorlage „4711“ der Regel „Nummer“ hat kein „#“ für die Nummer."},
      {"unknown name", "mueller", "{WERK}-###",
       "Die Vorlage „{WERK}-###“ nennt den Parameter „WERK“, den es nicht gibt."},
      {"refused context", "a;b", "{:Benutzer}-###",
       "Der Benutzername „a;b“ enthält ein Semikolon („;“)."},
      {"leading #", "#chef", "{:Benutzer}-###", "Der Wert der Regel „Nummer“ beginnt mit „#“."},
  };
  for (const Case& c : cases) {
    // The name with a semicolon is refused here, but the reason comes out only when a template
    // asks for the user. The name #chef gets through and fails later, because the finished value
    // would start with #.
    context.values.user = rules::ContextValueOf("Der Benutzername", c.user);
    std::string problem;
    const auto tmpl = rules::Template::Parse(c.source, problem);
    ASSERT_TRUE(tmpl) << c.name << ": " << problem;
    const std::string message = UserErrorMessage([&] {
      session::DrawNumber("ZEICHNUNGSNUMMER", dir / "nummern.txt", *tmpl, context, values);
    });
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message.
    EXPECT_EQ(message.rfind("Für den Parameter „ZEICHNUNGSNUMMER“ kann keine Nummer gezogen "
                            "werden: ",
                            0),
              0u)
        << c.name << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(ReadBytes(dir / "nummern.txt"), "42\n") << c.name;
  }
}

}  // namespace
}  // namespace paramkey

namespace paramkey {
namespace {

TEST(CounterPath, ARelativePathStandsBesideTheDefinitionFile) {
  const std::filesystem::path definitions = std::filesystem::path("cad") / "param.dat";
  EXPECT_EQ(rules::CounterPath("nummern.txt", definitions),
            std::filesystem::path("cad") / "nummern.txt");
#ifdef _WIN32
  EXPECT_EQ(rules::CounterPath("S:\\cad\\nummern.txt", definitions),
            std::filesystem::path(L"S:\\cad\\nummern.txt"));
  // The rule holds Windows-1252 bytes, so the single byte E4 has to become U+00E4 in the path
  // instead of being taken as it is.
  EXPECT_EQ(rules::CounterPath("S:\\cad\\Z\xE4hler.txt", definitions),
            std::filesystem::path(L"S:\\cad\\Z\u00E4hler.txt"));
#else
  EXPECT_EQ(rules::CounterPath("/srv/cad/nummern.txt", definitions),
            std::filesystem::path("/srv/cad/nummern.txt"));
  // On Linux too the byte E4 is converted and does not reach the file system as a raw byte.
  EXPECT_EQ(rules::CounterPath("/srv/cad/Z\xE4hler.txt", definitions),
            std::filesystem::path("/srv/cad/Z\u00E4hler.txt"));
#endif
}

}  // namespace
}  // namespace paramkey
