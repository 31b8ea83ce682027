/*
 * Exercises the platform's file functions on real files: reading or creating, replacing in one
 * step, removing, probing for write access, naming system errors in German and locking a
 * directory. Most tests work in a TempDir of their own and afterwards compare both the bytes and
 * the directory's names, so a leftover temporary file fails a test just as wrong contents do.
 * Failures are caught as text and matched for the path and the reason. A write that breaks off
 * part-way is provoked in a forked child, because the file-size limit it needs would otherwise
 * stay on the whole test process.
 */
#include "platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/directory_lock.h"
#include "test_support.h"

namespace paramkey::platform {
namespace {
namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::UserErrorMessage;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The system's reason as the message gives it; Windows words it differently.
#ifdef _WIN32
const char* Reason(const char*) {
  return "";
}
#else
// The rows and matchers below use the POSIX wording as the expected part of the message, so "Not a
// directory" must match what the system's own text for ENOTDIR says.
const char* Reason(const char* posix) {
  return posix;
}
#endif

TEST(ReadOrCreateEmpty, ReadsEveryByte) {
  TempDir dir;
  // The length is given because the literal holds a NUL byte: built from the pointer alone, the
  // string would end after "a". The seven bytes are a, NUL, b, CR, LF, 0x80 and 0xFF, so a reader
  // that works in text mode or stops at NUL shows up.
  const std::string bytes("a\0b\r\n\x80\xFF", 7);
  test::WriteBytes(dir / "f", bytes);
  EXPECT_EQ(ReadOrCreateEmpty(dir / "f"), bytes);
}

// A reader that needs the bytes up to the first "|" after `from`; it records how much it
// was shown each time.
class UpToBar : public ReadEnough {
 public:
  explicit UpToBar(size_t from) : from_(from) {}
  // Gives a count from the start of the file, not from the last piece: a bar at index 10 means 11
  // bytes are needed, the bar included. If `from_` lies at or past the end of what was shown, find
  // gives npos and the answer is kReadOn.
  size_t Needed(std::string_view bytes) override {
    shown.push_back(bytes.size());
    const size_t bar = bytes.find('|', from_);
    return bar == std::string_view::npos ? kReadOn : bar + 1;
  }
  // Sizes of the successive views. The test checks that they do not shrink, which shows that the
  // reader passes the whole beginning again and not just the new piece.
  std::vector<size_t> shown;

 private:
  size_t from_;
};

// Read in pieces, a file gives exactly the bytes its reader needs, wherever they end; the
// whole file when it never says, and an empty one stays empty.
TEST(ReadOrCreateEmptyAsNeeded, StopsWhereTheReaderHasWhatItNeeds) {
  TempDir dir;
  std::string bytes(300 * 1000, 'x');
  bytes[10] = '|';
  bytes[200 * 1000] = '|';
  test::WriteBytes(dir / "f", bytes);
  // Three ends for the same 300,000 bytes: from 0 the bar at 10 gives 11 bytes, from 11 the search
  // passes that bar and the one at 200,000 gives 200,001, and from the file's size no bar is
  // found, so the whole file comes back.
  for (const size_t from : {size_t(0), size_t(11), bytes.size()}) {
    UpToBar enough(from);
    const std::string read = ReadOrCreateEmptyAsNeeded(dir / "f", enough);
    const size_t bar = bytes.find('|', from);
    EXPECT_EQ(read, bar == std::string::npos ? bytes : bytes.substr(0, bar + 1)) << from;
    // Each time more of the same bytes, and no more calls than pieces.
    EXPECT_TRUE(std::is_sorted(enough.shown.begin(), enough.shown.end())) << from;
    // Keeps the pieces large: a reader that showed the file in small blocks would make far more
    // than four calls and search the same bytes again each time.
    EXPECT_LE(enough.shown.size(), 4u) << from;
  }
  UpToBar none(0);
  // A missing file is created here too, as with ReadOrCreateEmpty.
  EXPECT_EQ(ReadOrCreateEmptyAsNeeded(dir / "leer", none), "");
  EXPECT_TRUE(fs::exists(dir / "leer"));
}

TEST(ReadOrCreateEmpty, CreatesAMissingFileEmpty) {
  TempDir dir;
  EXPECT_EQ(ReadOrCreateEmpty(dir / "param.inf"), "");
  EXPECT_THAT(dir.Names(), ElementsAre("param.inf"));
  EXPECT_EQ(fs::file_size(dir / "param.inf"), 0u);
}

TEST(ReadOrCreateEmpty, MissingFileThatCannotBeCreatedNamesPathAndReason) {
  TempDir dir;
  test::WriteBytes(dir / "datei", "x");
  const fs::path path = dir / "datei" / "param.inf";  // its folder is a regular file
  // Neither opening nor creating can work below a regular file, so this reaches the failure after
  // the attempt to create. The message must name the full path, not just the file name.
  EXPECT_THAT(UserErrorMessage([&] { ReadOrCreateEmpty(path); }),
              AllOf(HasSubstr("„" + path.string() + "“"), HasSubstr("kann nicht"),
                    HasSubstr(Reason("Not a directory"))));
}

TEST(ReadOrCreateEmpty, ADirectoryCannotBeReadAsAFile) {
  TempDir dir;
  fs::create_directory(dir / "param.inf");
  EXPECT_THAT(UserErrorMessage([&] { ReadOrCreateEmpty(dir / "param.inf"); }),
              HasSubstr("„" + (dir / "param.inf").string() + "“ ist keine gewöhnliche Datei"));
}

TEST(WriteFileAtomically, WritesExactlyTheBytesAndLeavesNoTemporaryFile) {
  TempDir dir;
  // Six bytes with a NUL inside, hence the explicit length. CR LF must come back as two bytes and
  // 0xFF unchanged.
  const std::string bytes("x\0y\r\n\xFF", 6);
  WriteFileAtomically(dir / "out.pro", bytes);
  EXPECT_EQ(ReadBytes(dir / "out.pro"), bytes);
  // Shorter than the first contents, so any rest of the old file left behind it would show.
  WriteFileAtomically(dir / "out.pro", "kurz");
  EXPECT_EQ(ReadBytes(dir / "out.pro"), "kurz");
  WriteFileAtomically(dir / "leer.pro", "");
  EXPECT_EQ(ReadBytes(dir / "leer.pro"), "");
  // ElementsAre compares the complete list in order, so a temporary file beside the two targets
  // would fail here.
  EXPECT_THAT(dir.Names(), ElementsAre("leer.pro", "out.pro"));
}

TEST(AtomicFile, PiecesBecomeTheFileOnlyAtCommit) {
  TempDir dir;
  test::WriteBytes(dir / "out.pro", "alt");
  {
    AtomicFile file(dir / "out.pro");
    file.Write("ab");
    file.Write("");
    file.Write("c");
    // The target still holds its old bytes although three pieces were written: until Commit they
    // are kept elsewhere.
    EXPECT_EQ(ReadBytes(dir / "out.pro"), "alt");
    file.Commit();
  }
  EXPECT_EQ(ReadBytes(dir / "out.pro"), "abc");
  {
    AtomicFile abandoned(dir / "out.pro");  // an error before Commit: nothing changes
    abandoned.Write("neu");
  }
  EXPECT_EQ(ReadBytes(dir / "out.pro"), "abc");
  // Checks both blocks at once: the committed file's temporary has become the target, and the
  // abandoned one's was removed when the object went out of scope without Commit.
  EXPECT_THAT(dir.Names(), ElementsAre("out.pro"));
}

TEST(WriteFileAtomically, AFolderThatIsARegularFileFailsWithPathAndReason) {
  TempDir dir;
  test::WriteBytes(dir / "datei", "x");
  const fs::path target = dir / "datei" / "out.pro";
  // The path in the message has to be the target the caller asked for, not the temporary name the
  // bytes would first go to.
  EXPECT_THAT(
      UserErrorMessage([&] { WriteFileAtomically(target, "abc"); }),
      AllOf(HasSubstr("„" + target.string() + "“ kann nicht geschrieben werden"),
            HasSubstr(Reason("Not a directory")), HasSubstr("Es wurde nichts geschrieben")));
  EXPECT_THAT(dir.Names(), ElementsAre("datei"));
}

// The rename is the last step; when it fails the temporary file must go too.
TEST(WriteFileAtomically, AFailedRenameRemovesTheTemporaryFile) {
  TempDir dir;
  // A regular file cannot be renamed over a directory. The folder inside keeps the target from
  // being empty, so its survival also shows that nothing cleared the target away to make room.
  fs::create_directories(dir / "out.pro" / "inhalt");
  EXPECT_THAT(UserErrorMessage([&] { WriteFileAtomically(dir / "out.pro", "abc"); }),
              HasSubstr("„" + (dir / "out.pro").string() + "“ kann nicht geschrieben werden"));
  EXPECT_THAT(dir.Names(), ElementsAre("out.pro"));
  EXPECT_TRUE(fs::is_directory(dir / "out.pro" / "inhalt"));
}

#ifndef _WIN32
// Runs the write in a child process under a file-size limit, so that it fails part-way
// through, and returns the child's error message.
std::string WriteUnderFileSizeLimit(const fs::path& target, size_t bytes, rlim_t limit) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    signal(SIGXFSZ, SIG_IGN);  // a failing write(), not a killed process
    // Sets the soft and the hard limit alike. Limits belong to the process, so this one ends with
    // the child and the parent's later tests write freely.
    const rlimit lim{limit, limit};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::string message = "no error";
    try {
      WriteFileAtomically(target, std::string(bytes, 'x'));
    } catch (const error::UserError& e) {
      message = e.what();
    }
    // _exit skips the exit handlers and does not flush the stdio buffers copied by fork, which
    // would otherwise run the test program's clean-up or print its output a second time. Status 2
    // tells the parent that the message could not be passed on.
    if (write(pipeEnds[1], message.data(), message.size()) < 0) _exit(2);
    _exit(0);
  }
  // Must come before the reading loop: while the parent itself holds the write end open, read
  // never reports the end of the pipe and the loop would hang.
  close(pipeEnds[1]);
  std::string message;
  char buf[512];
  for (ssize_t n; (n = read(pipeEnds[0], buf, sizeof buf)) > 0;) message.append(buf, n);
  close(pipeEnds[0]);
  int status = 0;
  // Waiting after the pipe is drained collects the child's status and leaves no zombie process.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return message;
}

TEST(WriteFileAtomically, AWriteThatFailsPartWayLeavesNoFileBehind) {
  TempDir dir;
  // One MiB against a limit of 8192 bytes: at most the first 8 KiB fit, then the system answers
  // EFBIG, which the message words as "Die Datei wäre zu groß".
  const std::string message = WriteUnderFileSizeLimit(dir / "out.pro", 1 << 20, 8192);
  EXPECT_THAT(message,
              AllOf(HasSubstr("„" + (dir / "out.pro").string() + "“"),
                    HasSubstr("Die Datei wäre zu groß"), HasSubstr("Es wurde nichts geschrieben")));
  EXPECT_TRUE(dir.Names().empty());
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  test::WriteBytes(dir / "out.pro", "alt");
  // The returned message is ignored here, since the test above checks it. What counts is that the
  // old contents outlive the failure.
  WriteUnderFileSizeLimit(dir / "out.pro", 1 << 20, 8192);
  EXPECT_EQ(ReadBytes(dir / "out.pro"), "alt");
  EXPECT_THAT(dir.Names(), ElementsAre("out.pro"));
}

#endif

TEST(RemoveIfExists, RemovesAFileAndAcceptsAMissingOne) {
  TempDir dir;
  test::WriteBytes(dir / "parameter_tmp.pro", "alt");
  RemoveIfExists(dir / "parameter_tmp.pro");
  // The second call finds nothing to remove and must return without an error.
  RemoveIfExists(dir / "parameter_tmp.pro");
  EXPECT_TRUE(dir.Names().empty());
}

TEST(RemoveIfExists, SomethingThatCannotBeRemovedNamesThePath) {
  TempDir dir;
  // A folder with something in it cannot be removed as a single entry, which gives a failure that
  // does not depend on access rights.
  fs::create_directories(dir / "parameter_tmp.pro" / "inhalt");
  EXPECT_THAT(UserErrorMessage([&] { RemoveIfExists(dir / "parameter_tmp.pro"); }),
              HasSubstr("Die alte Datei „" + (dir / "parameter_tmp.pro").string() +
                        "“ kann nicht gelöscht werden"));
}

// Start-up tries the mapkey file once, so that an unwritable working directory is reported
// before the designer edits anything.
TEST(CheckCanCreate, LeavesNothingBehindOrNamesPathAndReason) {
  TempDir dir;
  // The probe must take its own file away again, or the working directory would keep a file from
  // every start.
  CheckCanCreate(dir / "parameter_tmp.pro");
  EXPECT_TRUE(dir.Names().empty());
  test::WriteBytes(dir / "datei", "x");
  const fs::path path = dir / "datei" / "parameter_tmp.pro";
  EXPECT_THAT(UserErrorMessage([&] { CheckCanCreate(path); }),
              AllOf(HasSubstr("„" + path.string() + "“ kann nicht angelegt werden"),
                    HasSubstr(Reason("Not a directory")), HasSubstr("Schreibrechte")));
}

TEST(CheckCanCreate, NeverTouchesAFileOfTheRealName) {
  TempDir dir;
  test::WriteBytes(dir / "parameter_tmp.pro", "fertig geschrieben");
  // The real name is taken here, so a probe that created or truncated that name would lose the
  // finished contents.
  CheckCanCreate(dir / "parameter_tmp.pro");
  EXPECT_EQ(ReadBytes(dir / "parameter_tmp.pro"), "fertig geschrieben");
  EXPECT_THAT(dir.Names(), ElementsAre("parameter_tmp.pro"));
}

#ifndef _WIN32
// Opening a FIFO for reading would wait for a writer, and a device never ends: both are
// refused at once, by what they are.
TEST(ReadOrCreateEmpty, OnlyARegularFileIsRead) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The three differ in how a plain read would go: the FIFO has no writer, /dev/zero gives bytes
  // without end and /dev/null ends at once. All must be refused alike, even the harmless-looking
  // last one.
  for (const fs::path& path : {dir / "fifo", fs::path("/dev/zero"), fs::path("/dev/null")})
    EXPECT_THAT(UserErrorMessage([&] { ReadOrCreateEmpty(path); }),
                HasSubstr("„" + path.string() + "“ ist keine gewöhnliche Datei"));
}
#endif

// One errno value with the exact German text expected for it.
struct ReasonRow {
  const char* name;
  int err;
  const char* german;
};

class SystemReason : public ::testing::TestWithParam<ReasonRow> {};

TEST_P(SystemReason, IsGermanForTheCommonOnes) {
  // The qualification is needed: inside this unnamed namespace a plain Reason finds the const
  // char* helper above, which hides the platform's functions. The int and the error_code form must
  // give the same text.
  EXPECT_EQ(platform::Reason(GetParam().err), GetParam().german);
  EXPECT_EQ(platform::Reason(std::make_error_code(static_cast<std::errc>(GetParam().err))),
            GetParam().german);
}

// The rows stand in a vector because a preprocessor directive such as #ifdef may not appear among
// a macro's arguments; ValuesIn then hands them to the instantiation.
const std::vector<ReasonRow> kReasons{
#ifdef EDQUOT
    ReasonRow{"Quota", EDQUOT, "Das Speicherkontingent (Quota) ist erschöpft"},
#endif
    ReasonRow{"NoSpace", ENOSPC, "Auf dem Datenträger ist kein Platz mehr"},
    ReasonRow{"Permission", EACCES, "Zugriff verweigert (fehlende Berechtigung)"},
    ReasonRow{"ReadOnly", EROFS, "Das Dateisystem ist schreibgeschützt"},
    ReasonRow{"Missing", ENOENT, "Die Datei oder das Verzeichnis gibt es nicht"},
    ReasonRow{"IsADirectory", EISDIR, "Das ist ein Verzeichnis"},
    ReasonRow{"TooLarge", EFBIG, "Die Datei wäre zu groß"},
    ReasonRow{"Busy", EBUSY, "Die Datei wird gerade von einem anderen Programm benutzt"},
    ReasonRow{"InputOutput", EIO, "Ein-/Ausgabefehler des Datenträgers"}};

INSTANTIATE_TEST_SUITE_P(Table, SystemReason, ::testing::ValuesIn(kReasons), test::RowName());

// EXDEV has no row above, so the text falls back to that of the generic category.
TEST(SystemReason, TheRareRestInTheSystemsOwnWords) {
  EXPECT_EQ(platform::Reason(EXDEV), std::generic_category().message(EXDEV));
}

struct TemporaryNameRow {
  const char* name;
  const char* file;
  bool own;
};

class TemporaryName : public ::testing::TestWithParam<TemporaryNameRow> {};

// Two shapes count as ours: the target's name with ".tmp", digits, "-", digits, or with ".probe"
// and digits. Nothing may stand before or after. RemoveOwnTemporaries deletes files of these
// shapes, so a near miss taken for ours would cost someone a file.
TEST_P(TemporaryName, IsOursOnlyInItsExactShape) {
  EXPECT_EQ(IsOwnTemporaryName(GetParam().file, "parameter_tmp.pro"), GetParam().own);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TemporaryName,
    ::testing::Values(TemporaryNameRow{"Write", "parameter_tmp.pro.tmp4711-0", true},
                      TemporaryNameRow{"Probe", "parameter_tmp.pro.probe4711", true},
                      TemporaryNameRow{"TheFileItself", "parameter_tmp.pro", false},
                      TemporaryNameRow{"NoSerial", "parameter_tmp.pro.tmp4711", false},
                      TemporaryNameRow{"NoPid", "parameter_tmp.pro.tmp-0", false},
                      TemporaryNameRow{"MoreAfter", "parameter_tmp.pro.tmp1-2.bak", false},
                      TemporaryNameRow{"LetterInPid", "parameter_tmp.pro.tmp1x-2", false},
                      TemporaryNameRow{"ProbeWithSerial", "parameter_tmp.pro.probe1-2", false},
                      TemporaryNameRow{"OtherTarget", "param.inf.tmp1-2", false},
                      TemporaryNameRow{"TargetAsSuffix", "xparameter_tmp.pro.tmp1-2", false}),
    test::RowName());

TEST(RemoveOwnTemporaries, RemovesWhatAKilledRunLeftAndNothingElse) {
  TempDir dir;
  // Seven files, of which the first three have an own shape. The other four look similar or are
  // the target itself and must stay.
  for (const char* name :
       {"parameter_tmp.pro.tmp12-0", "parameter_tmp.pro.tmp12-1", "parameter_tmp.pro.probe99",
        "parameter_tmp.pro", "param.inf", "parameter_tmp.pro.tmp12-1.bak", "parameter_tmp.pro.tmp"})
    test::WriteBytes(dir / name, "x");
  // The name fits the shape exactly, so just its being a directory keeps it.
  fs::create_directory(dir / "parameter_tmp.pro.tmp1-1");  // not a file of ours
  RemoveOwnTemporaries(dir / "parameter_tmp.pro");
  EXPECT_THAT(dir.Names(),
              ElementsAre("param.inf", "parameter_tmp.pro", "parameter_tmp.pro.tmp",
                          "parameter_tmp.pro.tmp1-1", "parameter_tmp.pro.tmp12-1.bak"));
}

TEST(DirectoryLock, OneHolderAtATimeAndFreeAgainWhenReleased) {
  TempDir dir;
  // Both objects live in one process, so the lock has to work between objects. A POSIX record lock
  // set with fcntl would not do, as a process never conflicts with itself there.
  DirectoryLock first, second;
  EXPECT_TRUE(first.Acquire(dir.Path()));
  EXPECT_TRUE(first.Held());
  EXPECT_FALSE(second.Acquire(dir.Path()));
  EXPECT_FALSE(second.Held());
  first.Release();
  // A refused Acquire leaves the object usable: the same one succeeds once the first has released.
  EXPECT_TRUE(second.Acquire(dir.Path()));
  EXPECT_TRUE(second.Held());
  EXPECT_TRUE(dir.Names().empty());  // the lock leaves no file
#ifndef _WIN32
  // No lock to be had is no refusal: the run goes on unlocked.
  DirectoryLock missing;
  // True from Acquire therefore means "go on", not "locked"; a caller that needs to know asks
  // Held.
  EXPECT_TRUE(missing.Acquire(dir / "fehlt"));
  EXPECT_FALSE(missing.Held());
#endif
}

// Found from the running program, not from the working directory (ctest starts us in the
// folder that holds us, so move away first).
TEST(ProgramDirectory, IsTheFolderOfTheRunningProgram) {
  TempDir elsewhere;
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere.Path());
  const fs::path folder = ProgramDirectory();
  // Go back before the check and before `elsewhere` is destroyed: the working directory belongs to
  // the whole process, and a later test must not run in a folder that may be gone.
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(folder / PARAMKEY_TEST_BINARY_NAME)) << folder;
}

TEST(DisplayPath, IsUtf8) {
  // Guards against path::string(), which on Windows gives the local code page instead of UTF-8.
  EXPECT_EQ(error::DisplayPath(fs::u8path("Büro/param.dat")), "Büro/param.dat");
}

}  // namespace
}  // namespace paramkey::platform
