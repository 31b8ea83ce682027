#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "error/user_error.h"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace paramkey::platform {
namespace fs = std::filesystem;

namespace {

std::string Reason(int err) {
  return std::system_category().message(err);
}
std::string Reason(const std::error_code& ec) {
  return ec.message();
}

#ifdef _WIN32
int OpenFile(const fs::path& p, int flags) {
  return _wopen(p.c_str(), flags | _O_BINARY, 0666);
}
int WriteSome(int fd, const char* data, size_t n) {
  return _write(fd, data, static_cast<unsigned>(n > 0x40000000 ? 0x40000000 : n));
}
int ReadSome(int fd, char* data, size_t n) {
  return _read(fd, data, static_cast<unsigned>(n));
}
int FlushToDisk(int fd) {
  return _commit(fd);
}
int CloseFile(int fd) {
  return _close(fd);
}
int ProcessId() {
  return _getpid();
}
constexpr int kCreateNew = _O_WRONLY | _O_CREAT | _O_EXCL;
constexpr int kReadOnly = _O_RDONLY;
#else
int OpenFile(const fs::path& p, int flags) {
  return ::open(p.c_str(), flags | O_CLOEXEC, 0666);
}
ssize_t WriteSome(int fd, const char* data, size_t n) {
  return ::write(fd, data, n);
}
ssize_t ReadSome(int fd, char* data, size_t n) {
  return ::read(fd, data, n);
}
int FlushToDisk(int fd) {
  return ::fsync(fd);
}
int CloseFile(int fd) {
  return ::close(fd);
}
int ProcessId() {
  return static_cast<int>(::getpid());
}
constexpr int kCreateNew = O_WRONLY | O_CREAT | O_EXCL;
constexpr int kReadOnly = O_RDONLY;
#endif

}  // namespace

std::string ReadOrCreateEmpty(const fs::path& path) {
  int fd = OpenFile(path, kReadOnly);
  if (fd < 0 && errno == ENOENT) {
    fd = OpenFile(path, kCreateNew);
    if (fd < 0 && errno != EEXIST)
      throw error::AboutFile("Die Datei", path,
                             "fehlt und kann nicht angelegt werden: " + Reason(errno) + ".");
    if (fd >= 0) CloseFile(fd);
    fd = OpenFile(path, kReadOnly);
  }
  if (fd < 0)
    throw error::AboutFile("Die Datei", path, "kann nicht gelesen werden: " + Reason(errno) + ".");
  std::string bytes;
  char buf[1 << 16];
  for (;;) {
    const auto n = ReadSome(fd, buf, sizeof buf);
    if (n < 0) {
      const int err = errno;
      CloseFile(fd);
      throw error::AboutFile("Die Datei", path, "kann nicht gelesen werden: " + Reason(err) + ".");
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  CloseFile(fd);
  return bytes;
}

void WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  static std::atomic<unsigned> serial{0};
  const auto fail = [&](const std::string& why) {
    throw error::AboutFile(
        "Die Datei", target,
        "kann nicht geschrieben werden: " + why + ". Es wurde nichts geschrieben.");
  };

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target;
    temp += ".tmp" + std::to_string(ProcessId()) + "-" + std::to_string(serial++);
    fd = OpenFile(temp, kCreateNew);
    if (fd < 0 && errno != EEXIST) fail(Reason(errno));
  }
  if (fd < 0) fail(Reason(EEXIST));

  int err = 0;
  for (size_t done = 0; done < bytes.size() && err == 0;) {
    const auto n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      err = n < 0 ? errno : ENOSPC;
    else
      done += static_cast<size_t>(n);
  }
  if (err == 0 && FlushToDisk(fd) != 0) err = errno;
  if (CloseFile(fd) != 0 && err == 0) err = errno;
  std::error_code ec;
  if (err == 0) {
    fs::rename(temp, target, ec);
    if (!ec) return;
  }
  std::error_code ignored;
  fs::remove(temp, ignored);
  fail(err != 0 ? Reason(err) : Reason(ec));
}

void RemoveIfExists(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory)
    throw error::AboutFile("Die alte Datei", path,
                           "kann nicht gelöscht werden: " + Reason(ec) +
                               ". Bitte schließen Sie das Programm, das sie offen hält, oder "
                               "prüfen Sie die Schreibrechte des Verzeichnisses.");
}

void CheckCanCreate(const fs::path& path) {
  const int fd = OpenFile(path, kCreateNew);
  if (fd < 0)
    throw error::AboutFile("Die Datei", path,
                           "kann nicht angelegt werden: " + Reason(errno) +
                               ". Bitte prüfen Sie die Schreibrechte des Arbeitsverzeichnisses; "
                               "ohne sie kann paramkey die Mapkey-Datei nicht schreiben.");
  CloseFile(fd);
  RemoveIfExists(path);
}

}  // namespace paramkey::platform
