/*
 * Reads whole files into memory, replaces an output file in one step, and clears away helper files
 * left beside it. Raw system calls sit behind small wrappers of one shape for Windows and POSIX,
 * and Reason turns their errors into text for the UserError. AtomicFile's constructor creates a
 * temporary file beside the target, Write appends to it, and Commit flushes, closes and renames
 * it. IsOwnTemporaryName must accept the name shapes that this constructor and CheckCanCreate
 * build, or RemoveOwnTemporaries would miss leftovers.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "error/user_error.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace paramkey::platform {
namespace fs = std::filesystem;

namespace {

// The reasons a designer or an administrator meets every day, in German; the system's own
// words (often English) only for the rare rest.
const char* GermanReason(int err) {
  switch (err) {
    case ENOSPC:
      return "Auf dem Datenträger ist kein Platz mehr";
#ifdef EDQUOT
    case EDQUOT:
      return "Das Speicherkontingent (Quota) ist erschöpft";
#endif
    case EACCES:
    case EPERM:
      return "Zugriff verweigert (fehlende Berechtigung)";
    case EROFS:
      return "Das Dateisystem ist schreibgeschützt";
    case ENOENT:
      return "Die Datei oder das Verzeichnis gibt es nicht";
    case EISDIR:
      return "Das ist ein Verzeichnis";
    case EFBIG:
      return "Die Datei wäre zu groß";
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return "Die Datei wird gerade von einem anderen Programm benutzt";
    case EIO:
      return "Ein-/Ausgabefehler des Datenträgers";
    default:
      return nullptr;
  }
}

#ifdef _WIN32
int OpenFile(const fs::path& p, int flags) {
  // Binary mode keeps the bytes as they are: text mode would turn \n into \r\n on writing and back
  // on reading.
  return _wopen(p.c_str(), flags | _O_BINARY, 0666);
}
int WriteSome(int fd, const char* data, size_t n) {
  // _write returns its count as an int, so one call is capped at 1 GiB; 3 GiB go out in three or
  // more calls from the loop in AtomicFile::Write.
  return _write(fd, data, static_cast<unsigned>(n > 0x40000000 ? 0x40000000 : n));
}
int ReadSome(int fd, char* data, size_t n) {
  return _read(fd, data, static_cast<unsigned>(n > 0x40000000 ? 0x40000000 : n));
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
// With the exclusive flag an existing name fails with EEXIST instead of being opened; callers need
// this to tell a taken name from a real failure.
constexpr int kCreateNew = _O_WRONLY | _O_CREAT | _O_EXCL;
constexpr int kReadOnly = _O_RDONLY;
constexpr int kNoBlock = 0;
#else
int OpenFile(const fs::path& p, int flags) {
  return ::open(p.c_str(), flags | O_CLOEXEC, 0666);
}
ssize_t WriteSome(int fd, const char* data, size_t n) {
  return ::write(fd, data, n);
}
ssize_t ReadSome(int fd, char* data, size_t n) {
  return ::read(fd, data, n > 0x40000000 ? 0x40000000 : n);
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
constexpr int kNoBlock = O_NONBLOCK;
#endif

}  // namespace

std::string Reason(const std::error_code& ec) {
  // On Windows this maps a system code to its errno equivalent, so ERROR_ACCESS_DENIED (5) becomes
  // EACCES and gets the German text. A code without an equivalent keeps its category, and its
  // number must not be read as an errno.
  const std::error_condition condition = ec.default_error_condition();
  if (condition.category() == std::generic_category())
    if (const char* german = GermanReason(condition.value())) return german;
  return ec.message();
}
std::string Reason(int err) {
  return Reason(std::error_code(err, std::generic_category()));
}

namespace {

#ifdef _WIN32
// Only a file on a disk: a pipe, a console or a device would block or never end.
bool IsRegularFile(int fd) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_DISK;
}
bool FileSize(int fd, unsigned long long& size) {
  struct _stat64 st;
  if (_fstat64(fd, &st) != 0) return false;
  size = static_cast<unsigned long long>(st.st_size);
  return (st.st_mode & _S_IFMT) == _S_IFREG;
}
#else
bool IsRegularFile(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
bool FileSize(int fd, unsigned long long& size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  size = static_cast<unsigned long long>(st.st_size);
  return S_ISREG(st.st_mode);
}
#endif

UserError NotRegularFile(const fs::path& path) {
  return error::AboutFile("Die Datei", path,
                          "ist keine gewöhnliche Datei (sondern ein Verzeichnis, ein Gerät oder "
                          "eine Pipe) und wird nicht gelesen. Bitte geben Sie eine Textdatei an.");
}

}  // namespace

namespace {

// Opens first and inspects the descriptor afterwards, so that the file checked is the file read.
// With createMissing a missing file is created and normally read as an empty string.
std::string ReadWhole(const fs::path& path, bool createMissing) {
  const auto fail = [&](const std::string& why) {
    throw error::AboutFile("Die Datei", path, "kann nicht gelesen werden: " + why + ".");
  };
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = OpenFile(path, kReadOnly | kNoBlock);
  if (fd < 0 && errno == ENOENT && createMissing) {
    fd = OpenFile(path, kCreateNew);
    // EEXIST means that someone else created the file since the first open; the reopening below
    // then reads that one.
    if (fd < 0 && errno != EEXIST)
      throw error::AboutFile("Die Datei", path,
                             "fehlt und kann nicht angelegt werden: " + Reason(errno) + ".");
    if (fd >= 0) CloseFile(fd);
    fd = OpenFile(path, kReadOnly | kNoBlock);
  }
  if (fd < 0) {
    // Saved first, because is_directory may change errno.
    const int err = errno;
    std::error_code ec;
    // Windows refuses to open a directory at all: say what it is, not "access denied".
    if (fs::is_directory(path, ec)) throw NotRegularFile(path);
    fail(Reason(err));
  }
  // Declared only once the open has succeeded: it closes the descriptor on every way out from
  // here, throws included.
  struct Closer {
    int fd;
    ~Closer() { CloseFile(fd); }
  } closer{fd};

  unsigned long long size = 0;
  if (!IsRegularFile(fd) || !FileSize(fd, size)) throw NotRegularFile(path);
  // One buffer of the file's size: reading never needs more than the file holds.
  std::string bytes;
  try {
    // Beyond max_size, resize would throw length_error, and on a 32-bit build the cast could cut
    // the size down: 4 GiB + 10 would become 10. Both cases end in the message below instead.
    if (size > bytes.max_size()) throw std::bad_alloc();
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw error::AboutFile("Die Datei", path,
                           "ist mit " + std::to_string(size) +
                               " Bytes zu groß für den verfügbaren Arbeitsspeicher und wird "
                               "nicht gelesen.");
  }
  size_t done = 0;
  // A read may return less than asked for. The bound is the size taken above, so bytes appended
  // meanwhile are not read.
  while (done < bytes.size()) {
    const auto n = ReadSome(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) fail(Reason(errno));
    if (n == 0) break;  // shrunk while we read: what is there is the file
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::string ReadOrCreateEmpty(const fs::path& path) {
  return ReadWhole(path, true);
}

std::string ReadExisting(const fs::path& path) {
  return ReadWhole(path, false);
}

// The temporary name ends in process number, dash and serial, such as 4711-0 for the first file of
// process 4711. The serial is shared by all AtomicFile objects of the process, so two for one
// target get different names. Staying in the target's folder lets Commit rename within one file
// system.
AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = target_;
    temp_ +=
        std::string(kTemporaryMark) + std::to_string(ProcessId()) + "-" + std::to_string(serial++);
    fd_ = OpenFile(temp_, kCreateNew);
    // Only a taken name is worth another attempt, with the next serial.
    if (fd_ < 0 && errno != EEXIST) Fail(Reason(errno));
  }
  if (fd_ < 0) Fail(Reason(EEXIST));
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) CloseFile(fd_);
  if (!temp_.empty()) {
    std::error_code ignored;
    fs::remove(temp_, ignored);
  }
}

// Cleans up itself, because the destructor does not run when the constructor throws. Closing comes
// before removing, as Windows does not delete a file held open this way. `why` is already text, so
// a changed errno does no harm.
void AtomicFile::Fail(const std::string& why) {
  if (fd_ >= 0) CloseFile(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    std::error_code ignored;
    fs::remove(temp_, ignored);
    temp_.clear();
  }
  throw error::AboutFile(
      "Die Datei", target_,
      "kann nicht geschrieben werden: " + why + ". Es wurde nichts geschrieben.");
}

void AtomicFile::Write(std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const auto n = WriteSome(fd_, bytes.data() + done, bytes.size() - done);
    // A return of zero sets no errno; it is reported as a full disk rather than retried for ever.
    if (n <= 0) Fail(Reason(n < 0 ? errno : ENOSPC));
    done += static_cast<size_t>(n);
  }
}

void AtomicFile::Commit() {
  // Flushed before the rename, or a crash could leave the target's name on a file whose bytes
  // never reached the disk. Closed before it too, as Windows would not rename the open file.
  if (FlushToDisk(fd_) != 0) Fail(Reason(errno));
  const int closed = CloseFile(fd_);
  // Reset before the check, so that Fail does not close the descriptor a second time.
  fd_ = -1;
  if (closed != 0) Fail(Reason(errno));
  std::error_code ec;
  fs::rename(temp_, target_, ec);
  if (ec) Fail(Reason(ec));
  // An empty temp_ tells the destructor that there is nothing left to remove.
  temp_.clear();
}

void WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  AtomicFile file(target);
  file.Write(bytes);
  file.Commit();
}

void RemoveIfExists(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (!ec || ec == std::errc::no_such_file_or_directory) return;
  // A read-only file system refuses even to remove what is not there: nothing to remove is
  // no failure, and whatever really fails next says so itself.
  std::error_code statError;
  if (!fs::exists(fs::symlink_status(path, statError))) return;
  throw error::AboutFile("Die alte Datei", path,
                         "kann nicht gelöscht werden: " + Reason(ec) +
                             ". Bitte schließen Sie das Programm, das sie offen hält, oder "
                             "prüfen Sie die Schreibrechte des Verzeichnisses.");
}

void CheckCanCreate(const fs::path& target) {
  // A name of its own: a probe must never touch a file of the real name, which another
  // program may have written in the meantime.
  fs::path probe = target;
  probe += std::string(kProbeMark) + std::to_string(ProcessId());
  const int fd = OpenFile(probe, kCreateNew);
  // EEXIST is no failure here: an ended process with the same number can have left its probe,
  // which is removed below.
  if (fd < 0 && errno != EEXIST)
    throw error::AboutFile("Die Datei", target,
                           "kann nicht angelegt werden: " + Reason(errno) +
                               ". Bitte prüfen Sie die Schreibrechte des Arbeitsverzeichnisses; "
                               "ohne sie kann paramkey die Mapkey-Datei nicht schreiben.");
  if (fd >= 0) CloseFile(fd);
  std::error_code ignored;
  fs::remove(probe, ignored);
}

bool IsOwnTemporaryName(std::string_view name, std::string_view target) {
  // target + mark + digits, or target + mark + digits "-" digits: nothing else is ours.
  const auto digits = [&name](size_t& at) {
    const size_t from = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
    return at > from;
  };
  if (name.substr(0, target.size()) != target) return false;
  name.remove_prefix(target.size());
  size_t at = 0;
  if (name.starts_with(kTemporaryMark)) {
    at = std::string_view(kTemporaryMark).size();
    // After this mark 12-3 is accepted, while 12, 12- and 12-3x are not. The length is tested
    // before name[at++] reads the dash and steps over it.
    return digits(at) && at < name.size() && name[at++] == '-' && digits(at) && at == name.size();
  }
  if (name.starts_with(kProbeMark)) {
    at = std::string_view(kProbeMark).size();
    return digits(at) && at == name.size();
  }
  return false;
}

void RemoveOwnTemporaries(const fs::path& target) {
  // Both names are compared as UTF-8, since on Windows a conversion to the narrow code page can
  // fail for some names.
  const auto targetName = target.filename().u8string();
  const std::string_view targetView(reinterpret_cast<const char*>(targetName.data()),
                                    targetName.size());
  std::error_code ec;
  fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
                            ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const auto name = it->path().filename().u8string();
    if (!IsOwnTemporaryName(
            std::string_view(reinterpret_cast<const char*>(name.data()), name.size()), targetView))
      continue;
    std::error_code ignored;
    // A directory that happens to have a matching name stays, and a file that cannot be removed
    // does not stop the loop.
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

}  // namespace paramkey::platform
