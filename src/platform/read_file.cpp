#include "platform/read_file.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "error/user_error.h"
#include "platform/file_handle.h"
#include "platform/reasons.h"
#include "platform/system_calls.h"

namespace paramkey::platform {
namespace fs = std::filesystem;

namespace {

error::UserError NotRegularFile(const fs::path& path) {
  return error::AboutFile("Die Datei", path,
                          "ist keine gewöhnliche Datei (sondern ein Verzeichnis, ein Gerät oder "
                          "eine Pipe) und wird nicht gelesen. Bitte geben Sie eine Textdatei an.");
}

// The first piece a reading in pieces asks for; each further one is as large as all before
// it, so that a file read to its end takes a few calls more than one read whole.
constexpr size_t kFirstPiece = 64 * 1024;

// A file rewritten in place while it is read (an administrator copying a new param.dat
// over the old one) would give its first half, or nothing while it stood truncated. So a
// read counts only when the file's size, last write and identity are the same before and
// after it, and the name still names the file read; a file written a moment ago is looked
// at once more a little later, since a copy may pause between truncating and writing.
constexpr int kAttempts = 5;
constexpr long long kRecentMs = 2000;
constexpr int kSettleMs = 50;

error::UserError BeingReplaced(const fs::path& path) {
  return error::AboutFile(
      "Die Datei", path,
      "wird gerade ersetzt: sie hat sich beim Lesen mehrmals geändert. Bitte starten Sie "
      "paramkey in einem Augenblick erneut. Eine neue Fassung sollte unter einem anderen "
      "Namen in den Ordner kopiert und dann umbenannt werden, so wird sie nie halb gelesen.");
}

// One reading of the open file (up to what `enough` says its reader needs, when given): its
// bytes, or nothing when it changed meanwhile.
std::optional<std::string> ReadOnce(const FileHandle& file, const fs::path& path,
                                    ReadEnough* enough, const std::function<void()>& whileRead) {
  const auto fail = [&](const std::string& why) {
    throw error::AboutFile("Die Datei", path, "kann nicht gelesen werden: " + why + ".");
  };
  sys::FileState before;
  if (!sys::IsRegularFile(file.Descriptor()) || !sys::StateOf(file.Descriptor(), before))
    throw NotRegularFile(path);
  const unsigned long long size = before.size;
  // One buffer of the file's size and a byte, which tells a file that grew: reading never
  // needs more than the file holds. Read in pieces, only the room read into is ever touched,
  // so a part not read costs no memory.
  std::string bytes;
  try {
    if (size > bytes.max_size() - 1) throw std::bad_alloc();
    if (enough)
      bytes.reserve(static_cast<size_t>(size) + 1);
    else
      bytes.resize(static_cast<size_t>(size) + 1);
  } catch (const std::bad_alloc&) {
    throw error::AboutFile("Die Datei", path,
                           "ist mit " + std::to_string(size) +
                               " Bytes zu groß für den verfügbaren Arbeitsspeicher und wird "
                               "nicht gelesen.");
  }
  const auto total = static_cast<size_t>(size) + 1;
  size_t done = 0;
  bool ended = false;
  while (!ended && done < total) {
    if (enough) bytes.resize(done + std::min(total - done, std::max(kFirstPiece, done)));
    while (done < bytes.size()) {
      const auto n = sys::ReadSome(file.Descriptor(), bytes.data() + done, bytes.size() - done);
      if (n < 0) fail(Reason(errno));
      if (n == 0) {
        ended = true;
        break;
      }
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    if (enough && done <= size) {
      const size_t needed = enough->Needed(bytes);
      if (needed != ReadEnough::kReadOn) {
        bytes.resize(std::min(needed, done));
        ended = true;
        done = static_cast<size_t>(size);  // what was needed is read; the rest is not
      }
    }
  }
  if (done != size) return std::nullopt;  // shrunk or grew while read
  if (whileRead) whileRead();
  sys::FileState after;
  if (sys::MillisecondsSinceWrite(before) < kRecentMs) sys::SleepMilliseconds(kSettleMs);
  if (!sys::StateOf(file.Descriptor(), after) || !(after == before)) return std::nullopt;
  sys::FileState named;
  if (sys::IdentityOf(path, named) &&
      (named.volume != before.volume || named.index != before.index))
    return std::nullopt;  // renamed over meanwhile: the new file is the one to read
  return bytes;
}

// A link whose target is missing: nothing is created through it (that would make a file
// wherever the link points), in start-up and the check alike.
void RefuseDanglingLink(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return;
  const fs::path target = fs::read_symlink(path, ec);
  throw error::AboutFile(
      "Die Datei", path,
      "ist ein Verweis auf " + (ec ? std::string("eine Datei") : error::QuotedPath(target)) +
          ", die es nicht gibt. paramkey legt über einen Verweis keine Datei an; bitte legen "
          "Sie die Datei dort an oder berichtigen Sie den Verweis.");
}

FileHandle Open(const fs::path& path, bool createMissing) {
  FileHandle file(sys::OpenToRead(path));
  if (!file.IsOpen() && errno == ENOENT) {
    RefuseDanglingLink(path);
    errno = ENOENT;  // as the open left it
  }
  if (!file.IsOpen() && errno == ENOENT && createMissing) {
    {
      const FileHandle created(sys::CreateNew(path));
      if (!created.IsOpen() && errno != EEXIST)
        throw error::AboutFile("Die Datei", path,
                               "fehlt und kann nicht angelegt werden: " + Reason(errno) + ".");
    }  // closed again: it only had to exist
    file = FileHandle(sys::OpenToRead(path));
  }
  if (!file.IsOpen()) {
    const int err = errno;
    std::error_code ec;
    // Windows refuses to open a directory at all: say what it is, not "access denied".
    if (fs::is_directory(path, ec)) throw NotRegularFile(path);
    throw error::AboutFile("Die Datei", path, "kann nicht gelesen werden: " + Reason(err) + ".");
  }
  return file;
}

std::string ReadWhole(const fs::path& path, bool createMissing, ReadEnough* enough,
                      const std::function<void()>& whileRead = {}) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) sys::SleepMilliseconds(20 << attempt);  // 40 … 320 ms
    const FileHandle file = Open(path, createMissing);
    if (auto bytes = ReadOnce(file, path, enough, whileRead)) return std::move(*bytes);
  }
  throw BeingReplaced(path);
}

}  // namespace

std::string ReadOrCreateEmpty(const fs::path& path) {
  return ReadWhole(path, true, nullptr);
}

std::string ReadExisting(const fs::path& path) {
  return ReadWhole(path, false, nullptr);
}

std::string ReadExistingWatched(const fs::path& path, const std::function<void()>& whileRead) {
  return ReadWhole(path, false, nullptr, whileRead);
}

std::string ReadOrCreateEmptyAsNeeded(const fs::path& path, ReadEnough& enough) {
  return ReadWhole(path, true, &enough);
}

}  // namespace paramkey::platform
