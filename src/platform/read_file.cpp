#include "platform/read_file.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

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

std::string Read(const fs::path& path, bool createMissing, ReadEnough* enough) {
  const auto fail = [&](const std::string& why) {
    throw error::AboutFile("Die Datei", path, "kann nicht gelesen werden: " + why + ".");
  };
  FileHandle file(sys::OpenToRead(path));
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
    fail(Reason(err));
  }

  unsigned long long size = 0;
  if (!sys::IsRegularFile(file.Descriptor()) || !sys::FileSize(file.Descriptor(), size))
    throw NotRegularFile(path);
  // One buffer of the file's size: reading never needs more than the file holds. Read in
  // pieces, only the room read into is ever touched, so a part not read costs no memory.
  std::string bytes;
  try {
    if (size > bytes.max_size()) throw std::bad_alloc();
    if (enough)
      bytes.reserve(static_cast<size_t>(size));
    else
      bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw error::AboutFile("Die Datei", path,
                           "ist mit " + std::to_string(size) +
                               " Bytes zu groß für den verfügbaren Arbeitsspeicher und wird "
                               "nicht gelesen.");
  }
  const auto total = static_cast<size_t>(size);
  size_t done = 0;
  while (done < total) {
    if (enough) bytes.resize(done + std::min(total - done, std::max(kFirstPiece, done)));
    while (done < bytes.size()) {
      const auto n = sys::ReadSome(file.Descriptor(), bytes.data() + done, bytes.size() - done);
      if (n < 0) fail(Reason(errno));
      if (n == 0) break;  // shrunk while we read: what is there is the file
      done += static_cast<size_t>(n);
    }
    const bool shrunk = done < bytes.size();
    bytes.resize(done);
    if (enough) {
      const size_t needed = enough->Needed(bytes);
      if (needed != ReadEnough::kReadOn) {
        bytes.resize(std::min(needed, done));
        return bytes;
      }
    }
    if (shrunk) break;
  }
  return bytes;
}

}  // namespace

std::string ReadOrCreateEmpty(const fs::path& path) {
  return Read(path, true, nullptr);
}

std::string ReadExisting(const fs::path& path) {
  return Read(path, false, nullptr);
}

std::string ReadOrCreateEmptyAsNeeded(const fs::path& path, ReadEnough& enough) {
  return Read(path, true, &enough);
}

}  // namespace paramkey::platform
