// Error layer, the lowest of all: the one exception type for the user's mistakes and the few
// ways a message about one is put together, so that every message names its file, line or
// parameter the same way. Standard library only; every layer may use it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace paramkey::error {

// A problem the user can mend: bad input, a file that cannot be written. The message is
// German, UTF-8, and names the file, the line or the parameter and what to do. Caught only
// in app/ and in the window that started the action.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

// What every mode says when memory runs out.
inline constexpr const char* kOutOfMemoryMessage =
    "Der Arbeitsspeicher reicht nicht aus. Es wurde nichts geschrieben. Bitte prüfen Sie die "
    "Größe von param.inf und param.dat.";

// A path as messages show it: UTF-8, whatever bytes the file system gave (ValidUtf8).
std::string DisplayPath(const std::filesystem::path& path);

// The text as valid UTF-8: a byte that is no part of a valid UTF-8 sequence stands for its
// Windows-1252 character, as a share mounted with the wrong character set gives a name
// ("cp\xE4\x9B" is "cpä›"). Valid UTF-8 stays as it is.
std::string ValidUtf8(std::string_view bytes);

// The text (ValidUtf8) with every control character (C0, DEL, C1) written as [U+009D], so
// that none reaches a terminal or a message box raw.
std::string Escaped(std::string_view utf8);
// „text“, the German quotes every message puts around a name or a path; escaped.
std::string Quoted(std::string_view utf8);
std::string QuotedPath(const std::filesystem::path& path);

// "<subject> „<file>“ <what>": Die Datei „a.dat“ kann nicht gelesen werden: …
UserError AboutFile(std::string_view subject, const std::filesystem::path& file,
                    std::string_view what);

// "Fehler in der <fileKind> „<file>“, Zeile <line>: <what>"
UserError AtLine(std::string_view fileKind, const std::filesystem::path& file, int line,
                 std::string_view what);

// "<field> des Parameters „<name>“ <what>"; a parameter without a name is named by its
// entry row instead. `nameUtf8` is the parameter's name as UTF-8.
UserError AboutParameter(std::string_view field, std::string_view nameUtf8, int entryRow,
                         std::string_view what);

}  // namespace paramkey::error
