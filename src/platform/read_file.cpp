#include "platform/read_file.h"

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

std::string ReadWhole(const fs::path& path, bool createMissing) {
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
  // One buffer of the file's size: reading never needs more than the file holds.
  std::string bytes;
  try {
    if (size > bytes.max_size()) throw std::bad_alloc();
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw error::AboutFile("Die Datei", path,
                           "ist mit " + std::to_string(size) +
                               " Bytes zu groß für den verfügbaren Arbeitsspeicher und wird "
                               "nicht gelesen.");
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const auto n = sys::ReadSome(file.Descriptor(), bytes.data() + done, bytes.size() - done);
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

}  // namespace paramkey::platform
