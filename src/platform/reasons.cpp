#include "platform/reasons.h"

#include <cerrno>

namespace paramkey::platform {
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

}  // namespace

std::string Reason(const std::error_code& ec) {
  const std::error_condition condition = ec.default_error_condition();
  if (condition.category() == std::generic_category())
    if (const char* german = GermanReason(condition.value())) return german;
  return ec.message();
}

std::string Reason(int err) {
  return Reason(std::error_code(err, std::generic_category()));
}

}  // namespace paramkey::platform
