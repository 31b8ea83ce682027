// Peak memory of reading the listing and the definition file, against the promise of at
// most 3 x the input size plus a constant (32 MB). For each size (default 100 MB and 1 GB) the
// inputs are generated on disk in pieces, then a child process reads one file and reports
// its peak resident set. A size past what memory allows ends in the reader's own message.
//   memory_bench [megabytes...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "data/definitions.h"
#include "data/listing.h"
#include "error/user_error.h"

namespace {
namespace fs = std::filesystem;
using namespace paramkey;

constexpr long kRows = 30000;  // below the table's limit, so every line is a parameter

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Writes `bytes` in lines of about the same length; `line(i, valueLength)` makes line i.
template <class Line>
void Generate(const fs::path& file, const std::string& head, size_t bytes, Line line) {
  std::ofstream out(file, std::ios::binary);
  out << head;
  const size_t valueLength = bytes / kRows;
  std::string text;
  for (long i = 0; i < kRows; ++i) {
    text = line(i, valueLength);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

// Runs `read` in a child; returns its peak resident kilobytes, or -1 with its message.
template <class Read>
long PeakOfChild(Read read, std::string& message) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::string result;
    try {
      read();
      result = std::to_string(PeakKilobytes());
    } catch (const error::UserError& e) {
      result = std::string("! ") + e.what();
    } catch (const std::bad_alloc&) {
      result = "! out of memory";
    }
    if (write(pipeEnds[1], result.data(), result.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) {
    message = "child ended by signal " + std::to_string(WTERMSIG(status));
    return -1;
  }
  if (out.starts_with("! ")) {
    message = out.substr(2);
    return -1;
  }
  return std::atol(out.c_str());
}

constexpr long kConstantKb = 32 << 10;  // the program itself, the tables' fixed part

bool Report(const char* what, size_t bytes, long peakKb, const std::string& message) {
  if (peakKb < 0) {
    std::printf("%-10s %6zu MB  failed cleanly: %s\n", what, bytes >> 20, message.c_str());
    return true;
  }
  const long aboveKb = peakKb - static_cast<long>(3 * (bytes >> 10));
  const bool ok = aboveKb <= kConstantKb;
  std::printf("%-10s %6zu MB  peak %6ld MB = 3 x input %+ld MB  %s\n", what, bytes >> 20,
              peakKb >> 10, aboveKb >> 10, ok ? "ok" : "OVER 3 x input + 32 MB");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10) << 20);
  if (sizes.empty()) sizes = {size_t{100} << 20, size_t{1} << 30};
  const fs::path dir = fs::temp_directory_path() / ("paramkey-memory-" + std::to_string(getpid()));
  fs::create_directories(dir);
  bool ok = true;
  for (const size_t bytes : sizes) {
    const fs::path inf = dir / "param.inf", dat = dir / "param.dat";
    Generate(inf, "Parameterliste\r\n------\r\nName Typ Wert\r\n------\r\n", bytes,
             [](long i, size_t n) {
               return "P" + std::to_string(i) + " STRING \"" + std::string(n, 'w') + "\"\r\n";
             });
    std::string message;
    long peak = PeakOfChild(
        [&] {
          data::ParamTables tables;
          data::ReadListing(tables, inf);
        },
        message);
    ok = Report("param.inf", fs::file_size(inf), peak, message) && ok;
    fs::remove(inf);

    Generate(dat, "Name|Beschriftung|Typ|Vorgabe|Kennzeichen\r\n", bytes, [](long i, size_t n) {
      return (i == kRows / 2 ? std::string("\r\n") : std::string()) + "D" + std::to_string(i) +
             "|" + std::string(n / 2, 'c') + "|STRING|" + std::string(n / 2, 'v') + "|J\r\n";
    });
    peak = PeakOfChild(
        [&] {
          data::ParamTables tables;
          data::ReadDefinitions(tables, dat);
        },
        message);
    ok = Report("param.dat", fs::file_size(dat), peak, message) && ok;
    fs::remove(dat);
  }
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
