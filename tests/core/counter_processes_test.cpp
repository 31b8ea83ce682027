// The site's counter drawn from by many processes at once, and by processes killed in the
// middle of a draw: each a draw_numbers program (tests/support), which calls the window's
// drawing code. Natively and under Wine alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/shared_counter.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <process.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace paramkey {
namespace {
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One draw_numbers process.
class Drawer {
 public:
  Drawer(const fs::path& counter, int count, const fs::path& out, const fs::path& go,
         bool asNobody = false) {
    std::vector<fs::path> args{PARAMKEY_DRAW_NUMBERS, counter, std::to_string(count), out, go};
#ifdef _WIN32
    (void)asNobody;
    std::vector<std::wstring> quoted;
    for (const fs::path& a : args) quoted.push_back(L"\"" + a.wstring() + L"\"");
    std::vector<const wchar_t*> argv;
    for (const auto& a : quoted) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    handle_ = _wspawnv(_P_NOWAIT, args[0].c_str(), argv.data());
    EXPECT_NE(handle_, -1) << "draw_numbers did not start";
#else
    std::vector<std::string> strings;
    // As root every file can be written: a read-only counter needs another user.
    if (asNobody)
      strings = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const fs::path& a : args) strings.push_back(a.string());
    std::vector<char*> argv;
    for (auto& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execv(argv[0], argv.data());
      ::_exit(97);
    }
#endif
  }

  int Wait() {
#ifdef _WIN32
    int status = -1;
    _cwait(&status, handle_, 0);
    return status;
#else
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
  }

  // As hard as the system kills: no handler runs, nothing is flushed by the program.
  void Kill() {
#ifdef _WIN32
    TerminateProcess(reinterpret_cast<HANDLE>(handle_), 9);
#else
    ::kill(pid_, SIGKILL);
#endif
  }

 private:
#ifdef _WIN32
  intptr_t handle_ = -1;
#else
  pid_t pid_ = -1;
#endif
};

// The numbers in the lines "4711-00042" of the files.
std::vector<unsigned long long> NumbersIn(const std::vector<fs::path>& files) {
  std::vector<unsigned long long> numbers;
  for (const fs::path& file : files) {
    if (!fs::exists(file)) continue;
    std::istringstream lines(ReadBytes(file));
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.substr(0, 5), "4711-") << line;
      numbers.push_back(std::stoull(line.substr(5)));
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

unsigned long long CounterNow(const fs::path& counter) {
  unsigned long long number = 0;
  EXPECT_TRUE(platform::CounterNumber(ReadBytes(counter), number)) << ReadBytes(counter);
  return number;
}

TEST(CounterProcesses, FortyProcessesAtOnceGiveTwoHundredNumbersInARow) {
  TempDir dir;
  const fs::path counter = dir / "nummern.txt";
  WriteBytes(counter, "0\nZähler der Zeichnungsnummern\n");
  std::vector<fs::path> outs;
  std::vector<std::unique_ptr<Drawer>> drawers;
  for (int i = 0; i < 40; ++i) {
    outs.push_back(dir / ("out" + std::to_string(i)));
    drawers.push_back(std::make_unique<Drawer>(counter, 5, outs.back(), dir / "go"));
  }
  WriteBytes(dir / "go", "");
  for (auto& drawer : drawers) EXPECT_EQ(drawer->Wait(), 0);

  const std::vector<unsigned long long> numbers = NumbersIn(outs);
  std::vector<unsigned long long> expected(200);
  std::iota(expected.begin(), expected.end(), 1ULL);
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(ReadBytes(counter), "200\nZähler der Zeichnungsnummern\n");
  // The log: one line a number, each once.
  std::istringstream log(ReadBytes(platform::CounterLogFile(counter)));
  std::set<unsigned long long> logged;
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines)
    logged.insert(std::stoull(line.substr(0, line.find('\t'))));
  EXPECT_EQ(lines, 200);
  EXPECT_EQ(logged.size(), 200u);
}

// Killed at any moment, no number is given twice and the counter stays readable: at most the
// number being drawn is lost.
TEST(CounterProcesses, KilledInTheMiddleOfADrawGivesNoNumberTwice) {
  TempDir dir;
  const fs::path counter = dir / "nummern.txt";
  WriteBytes(counter, "0\n");
  std::vector<fs::path> outs;
  std::mt19937 random(std::random_device{}());
  int started = 0;
  for (int round = 0; round < 4; ++round) {
    std::vector<std::unique_ptr<Drawer>> drawers;
    const fs::path go = dir / ("go" + std::to_string(round));
    for (int i = 0; i < 6; ++i) {
      outs.push_back(dir / ("out" + std::to_string(started++)));
      drawers.push_back(std::make_unique<Drawer>(counter, 0, outs.back(), go));
    }
    WriteBytes(go, "");
    // Long enough that every process is drawing, not all at the same moment of a draw.
    std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 400));
    for (auto& drawer : drawers) {
      drawer->Kill();
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
    }
    for (auto& drawer : drawers) drawer->Wait();
  }
  const std::vector<unsigned long long> numbers = NumbersIn(outs);
  EXPECT_GT(numbers.size(), 0u);
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end())
      << "a number given twice";
  const unsigned long long last = CounterNow(counter);
  std::printf("%zu numbers given, %llu drawn\n", numbers.size(), last);
  if (!numbers.empty()) {
    EXPECT_GE(last, numbers.back());
  }
  // Lost: only a number in the middle of its draw when its process was killed, so at most
  // one a process.
  EXPECT_LE(last - numbers.size(), static_cast<unsigned long long>(started));

  // The counter goes on where it stands, and no lock is left behind.
  const fs::path after = dir / "after";
  Drawer next(counter, 1, after, {});
  EXPECT_EQ(next.Wait(), 0);
  EXPECT_EQ(NumbersIn({after}), std::vector<unsigned long long>{last + 1});
}

TEST(CounterProcesses, AReadOnlyCounterGivesNoNumber) {
  TempDir dir;
  const fs::path counter = dir / "nummern.txt";
  WriteBytes(counter, "42\n");
  fs::permissions(counter, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  bool asNobody = false;
#ifndef _WIN32
  asNobody = ::geteuid() == 0;
  if (asNobody) fs::permissions(dir.Path(), fs::perms::all);
#endif
  Drawer drawer(counter, 1, dir / "out", {}, asNobody);
  EXPECT_EQ(drawer.Wait(), 1);
  EXPECT_EQ(ReadBytes(dir / "out"), "Fehler: Die Zählerdatei „" + counter.string() +
                                        "“ kann nicht geöffnet werden: Zugriff verweigert "
                                        "(fehlende Berechtigung). Es wurde keine Nummer "
                                        "gezogen.\n");
  EXPECT_EQ(ReadBytes(counter), "42\n");
  EXPECT_FALSE(fs::exists(platform::CounterLogFile(counter)));
  fs::permissions(counter, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace paramkey
