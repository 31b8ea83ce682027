#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include "error/user_error.h"
#include "platform/own_temporaries.h"
#include "platform/reasons.h"
#include "platform/system_calls.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace paramkey::platform {
namespace fs = std::filesystem;

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
    temp_ = target_;
    temp_ += std::string(kTemporaryMark) + std::to_string(sys::ProcessId()) + "-" +
             std::to_string(serial++);
    file_ = FileHandle(sys::CreateNew(temp_));
    if (!file_.IsOpen() && errno != EEXIST) {
      const int err = errno;
      Fail(err == ENOSPC && sys::OutOfInodes(target_.parent_path())
               ? "Auf dem Datenträger kann keine Datei mehr angelegt werden: alle "
                 "Dateieinträge (Inodes) sind belegt"
               : Reason(err));
    }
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

namespace {

enum class Outcome { Gone, Emptied, Kept, NotAFile };

struct Removal {
  Outcome outcome = Outcome::Gone;
  std::error_code why;                          // what the removal failed on
  bool readOnly = false;                        // the read-only attribute stayed on (Windows)
  fs::file_type type = fs::file_type::regular;  // what stands there, for NotAFile
};

// A stale file of ours goes; where the folder keeps it, it is at least emptied, so that the
// CAD macro plays back nothing rather than an earlier model's values.
// Only a file (or a link, which goes itself) is ours to remove: a folder of that name, empty
// or not, or a pipe or device, is left as it is.
Removal RemoveOrEmpty(const fs::path& path) {
  Removal r;
  std::error_code typeError;
  const fs::file_type type = fs::symlink_status(path, typeError).type();
  if (type == fs::file_type::directory || type == fs::file_type::fifo ||
      type == fs::file_type::socket || type == fs::file_type::block ||
      type == fs::file_type::character) {
    r.outcome = Outcome::NotAFile;
    r.type = type;
    return r;
  }
  fs::remove(path, r.why);
  if (!r.why || r.why == std::errc::no_such_file_or_directory) return {};
  // A read-only file system refuses even to remove what is not there: nothing to remove is
  // no failure, and whatever really fails next says so itself.
  std::error_code statError;
  if (!fs::exists(fs::symlink_status(path, statError))) return {};
  // Windows refuses to delete a file with the read-only attribute, whatever the rights.
  if (sys::ClearReadOnly(path)) {
    fs::remove(path, r.why);
    if (!r.why) return {};
  }
  r.readOnly = sys::IsReadOnly(path);
  r.outcome = sys::EmptyRegularFile(path) == 0 ? Outcome::Emptied : Outcome::Kept;
  return r;
}

bool OpenElsewhere(const std::error_code& ec) {
#ifdef _WIN32
  if (ec.category() == std::system_category() &&
      (ec.value() == ERROR_SHARING_VIOLATION || ec.value() == ERROR_LOCK_VIOLATION))
    return true;
#endif
  return ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy;
}

// The cause that applies, and what to do about it: "…: <cause>. <what to do>"
std::string CauseOfKeeping(const Removal& r) {
  if (OpenElsewhere(r.why))
    return "Die Datei ist in einem anderen Programm geöffnet. Bitte schließen Sie es";
  if (r.readOnly)
    return "Die Datei ist schreibgeschützt, und der Schreibschutz lässt sich nicht aufheben. "
           "Bitte heben Sie ihn in den Eigenschaften der Datei auf";
  if (r.why == std::errc::read_only_file_system) return Reason(r.why);
  if (r.why == std::errc::permission_denied || r.why == std::errc::operation_not_permitted)
#ifdef _WIN32
    return Reason(r.why) + ". Bitte prüfen Sie Ihre Rechte an der Datei und am Verzeichnis";
#else
    // Removing a name needs the right to write the folder, not the file.
    return "Das Verzeichnis erlaubt Ihnen kein Löschen (keine Schreibrechte auf das "
           "Verzeichnis). Bitte prüfen Sie die Rechte des Verzeichnisses";
#endif
  return Reason(r.why);
}

}  // namespace

void RemoveIfExists(const fs::path& path) {
  const Removal r = RemoveOrEmpty(path);
  if (r.outcome == Outcome::Gone) return;
  if (r.outcome == Outcome::NotAFile)
    throw error::AboutFile(
        r.type == fs::file_type::directory ? "Das Verzeichnis" : "Der Eintrag", path,
        std::string(r.type == fs::file_type::directory
                        ? "steht dort, wo paramkey die Mapkey-Datei schreibt"
                        : "ist keine gewöhnliche Datei (sondern eine Pipe, ein Socket oder ein "
                          "Gerät) und steht dort, wo paramkey die Mapkey-Datei schreibt") +
            ". paramkey löscht nur eine Datei dieses Namens und hat nichts verändert. Bitte "
            "benennen Sie den Eintrag um oder entfernen Sie ihn und starten Sie paramkey dann "
            "erneut.");
  throw error::AboutFile(
      "Die alte Datei", path,
      "kann nicht gelöscht werden: " + CauseOfKeeping(r) +
          (r.outcome == Outcome::Emptied
               ? ". paramkey hat sie stattdessen geleert: das CAD-System spielt kein altes "
                 "Makro ab."
               : ". Sie enthält noch das Makro eines früheren Laufs; bitte löschen Sie sie, "
                 "bevor das CAD-System sie abspielt."));
}

void RemoveIfExistsQuietly(const fs::path& path) noexcept {
  try {
    RemoveOrEmpty(path);
  } catch (...) {  // a path that cannot even be built (no memory): nothing more to do
  }
}

namespace {

// Why a file cannot be created in `folder`, and what to do: a full disk and a file system
// out of inodes both say ENOSPC, and neither is a matter of rights.
std::string CreateFailure(int err, const fs::path& folder) {
  if (err == ENOSPC && sys::OutOfInodes(folder))
    return "Auf dem Datenträger kann keine Datei mehr angelegt werden: alle Dateieinträge "
           "(Inodes) sind belegt. Bitte löschen Sie nicht mehr benötigte Dateien auf diesem "
           "Datenträger";
  if (err == ENOSPC) return Reason(err) + ". Bitte schaffen Sie Platz auf dem Datenträger";
#ifdef EDQUOT
  if (err == EDQUOT)
    return Reason(err) +
           ". Bitte löschen Sie nicht mehr benötigte Dateien oder lassen Sie das "
           "Kontingent erhöhen";
#endif
  if (err == EROFS)
    return Reason(err) +
           ". Bitte starten Sie paramkey in einem Verzeichnis, das beschrieben "
           "werden kann";
  return Reason(err) +
         ". Bitte prüfen Sie die Schreibrechte des Arbeitsverzeichnisses; ohne sie kann "
         "paramkey die Mapkey-Datei nicht schreiben";
}

}  // namespace

void CheckCanCreate(const fs::path& target) {
  // A name of its own: a probe must never touch a file of the real name, which another
  // program may have written in the meantime.
  fs::path probe = target;
  probe += std::string(kProbeMark) + std::to_string(sys::ProcessId());
  {
    const FileHandle file(sys::CreateNew(probe));
    if (!file.IsOpen() && errno != EEXIST)
      throw error::AboutFile(
          "Die Datei", target,
          "kann nicht angelegt werden: " + CreateFailure(errno, target.parent_path()) + ".");
  }  // closed before the removal, which Windows refuses for an open file
  std::error_code ignored;
  fs::remove(probe, ignored);
}

}  // namespace paramkey::platform
