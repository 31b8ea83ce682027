#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include "error/user_error.h"
#include "platform/own_temporaries.h"
#include "platform/reasons.h"
#include "platform/system_calls.h"

namespace paramkey::platform {
namespace fs = std::filesystem;

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
    temp_ = target_;
    temp_ += std::string(kTemporaryMark) + std::to_string(sys::ProcessId()) + "-" +
             std::to_string(serial++);
    file_ = FileHandle(sys::CreateNew(temp_));
    if (!file_.IsOpen() && errno != EEXIST) Fail(Reason(errno));
  }
  if (!file_.IsOpen()) Fail(Reason(EEXIST));
}

AtomicFile::~AtomicFile() {
  // Closed before the removal: Windows cannot remove a file that is still open.
  file_.Close();
  if (!temp_.empty()) {
    std::error_code ignored;
    fs::remove(temp_, ignored);
  }
}

void AtomicFile::Fail(const std::string& why) {
  file_.Close();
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
    const auto n = sys::WriteSome(file_.Descriptor(), bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail(Reason(n < 0 ? errno : ENOSPC));
    done += static_cast<size_t>(n);
  }
}

void AtomicFile::Commit() {
  if (sys::FlushToDisk(file_.Descriptor()) != 0) Fail(Reason(errno));
  if (const std::error_code closed = file_.Close()) Fail(Reason(closed));
  std::error_code ec;
  fs::rename(temp_, target_, ec);
  if (ec) Fail(Reason(ec));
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
  probe += std::string(kProbeMark) + std::to_string(sys::ProcessId());
  {
    const FileHandle file(sys::CreateNew(probe));
    if (!file.IsOpen() && errno != EEXIST)
      throw error::AboutFile("Die Datei", target,
                             "kann nicht angelegt werden: " + Reason(errno) +
                                 ". Bitte prüfen Sie die Schreibrechte des Arbeitsverzeichnisses; "
                                 "ohne sie kann paramkey die Mapkey-Datei nicht schreiben.");
  }  // closed before the removal, which Windows refuses for an open file
  std::error_code ignored;
  fs::remove(probe, ignored);
}

}  // namespace paramkey::platform
