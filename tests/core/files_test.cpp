#include "platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
const char* Reason(const char* posix) {
  return posix;
}
#endif

TEST(ReadOrCreateEmpty, ReadsEveryByte) {
  TempDir dir;
  const std::string bytes("a\0b\r\n\x80\xFF", 7);
  test::WriteBytes(dir / "f", bytes);
  EXPECT_EQ(ReadOrCreateEmpty(dir / "f"), bytes);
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
  const std::string bytes("x\0y\r\n\xFF", 6);
  WriteFileAtomically(dir / "out.pro", bytes);
  EXPECT_EQ(ReadBytes(dir / "out.pro"), bytes);
  WriteFileAtomically(dir / "out.pro", "kurz");
  EXPECT_EQ(ReadBytes(dir / "out.pro"), "kurz");
  WriteFileAtomically(dir / "leer.pro", "");
  EXPECT_EQ(ReadBytes(dir / "leer.pro"), "");
  EXPECT_THAT(dir.Names(), ElementsAre("leer.pro", "out.pro"));
}

TEST(WriteFileAtomically, AFolderThatIsARegularFileFailsWithPathAndReason) {
  TempDir dir;
  test::WriteBytes(dir / "datei", "x");
  const fs::path target = dir / "datei" / "out.pro";
  EXPECT_THAT(
      UserErrorMessage([&] { WriteFileAtomically(target, "abc"); }),
      AllOf(HasSubstr("„" + target.string() + "“ kann nicht geschrieben werden"),
            HasSubstr(Reason("Not a directory")), HasSubstr("Es wurde nichts geschrieben")));
  EXPECT_THAT(dir.Names(), ElementsAre("datei"));
}

// The rename is the last step; when it fails the temporary file must go too.
TEST(WriteFileAtomically, AFailedRenameRemovesTheTemporaryFile) {
  TempDir dir;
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
    const rlimit lim{limit, limit};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::string message = "no error";
    try {
      WriteFileAtomically(target, std::string(bytes, 'x'));
    } catch (const UserError& e) {
      message = e.what();
    }
    if (write(pipeEnds[1], message.data(), message.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string message;
  char buf[512];
  for (ssize_t n; (n = read(pipeEnds[0], buf, sizeof buf)) > 0;) message.append(buf, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return message;
}

TEST(WriteFileAtomically, AWriteThatFailsPartWayLeavesNoFileBehind) {
  TempDir dir;
  const std::string message = WriteUnderFileSizeLimit(dir / "out.pro", 1 << 20, 8192);
  EXPECT_THAT(message,
              AllOf(HasSubstr("„" + (dir / "out.pro").string() + "“"),
                    HasSubstr("Die Datei wäre zu groß"), HasSubstr("Es wurde nichts geschrieben")));
  EXPECT_TRUE(dir.Names().empty());
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  test::WriteBytes(dir / "out.pro", "alt");
  WriteUnderFileSizeLimit(dir / "out.pro", 1 << 20, 8192);
  EXPECT_EQ(ReadBytes(dir / "out.pro"), "alt");
  EXPECT_THAT(dir.Names(), ElementsAre("out.pro"));
}

#endif

TEST(RemoveIfExists, RemovesAFileAndAcceptsAMissingOne) {
  TempDir dir;
  test::WriteBytes(dir / "parameter_tmp.pro", "alt");
  RemoveIfExists(dir / "parameter_tmp.pro");
  RemoveIfExists(dir / "parameter_tmp.pro");
  EXPECT_TRUE(dir.Names().empty());
}

TEST(RemoveIfExists, SomethingThatCannotBeRemovedNamesThePath) {
  TempDir dir;
  fs::create_directories(dir / "parameter_tmp.pro" / "inhalt");
  EXPECT_THAT(UserErrorMessage([&] { RemoveIfExists(dir / "parameter_tmp.pro"); }),
              HasSubstr("Die alte Datei „" + (dir / "parameter_tmp.pro").string() +
                        "“ kann nicht gelöscht werden"));
}

// Start-up tries the mapkey file once, so that an unwritable working directory is reported
// before the designer edits anything.
TEST(CheckCanCreate, LeavesNothingBehindOrNamesPathAndReason) {
  TempDir dir;
  CheckCanCreate(dir / "parameter_tmp.pro");
  EXPECT_TRUE(dir.Names().empty());
  test::WriteBytes(dir / "datei", "x");
  const fs::path path = dir / "datei" / "parameter_tmp.pro";
  EXPECT_THAT(UserErrorMessage([&] { CheckCanCreate(path); }),
              AllOf(HasSubstr("„" + path.string() + "“ kann nicht angelegt werden"),
                    HasSubstr(Reason("Not a directory")), HasSubstr("Schreibrechte")));
}

// Found from the running program, not from the working directory (ctest starts us in the
// folder that holds us, so move away first).
TEST(ProgramDirectory, IsTheFolderOfTheRunningProgram) {
  TempDir elsewhere;
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere.path());
  const fs::path folder = ProgramDirectory();
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(folder / PARAMKEY_TEST_BINARY_NAME)) << folder;
}

TEST(DisplayPath, IsUtf8) {
  EXPECT_EQ(error::DisplayPath(fs::u8path("Büro/param.dat")), "Büro/param.dat");
}

}  // namespace
}  // namespace paramkey::platform
