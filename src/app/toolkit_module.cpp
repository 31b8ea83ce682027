#include "app/open_toolkit.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "error/user_error.h"
#include "platform/program_directory.h"
#include "ui/toolkit/backend.h"

namespace paramkey::app {
namespace {

namespace fs = std::filesystem;

// The module's file name, and where it is looked for: beside the program, then in the
// program's library folder (../lib/paramkey), both from the program's real path.
constexpr char kToolkitModule[] = "libparamkey-qt.so";

// The loader's reason, in German: it words it in English ("libicudata.so.72: failed to map
// segment from shared object"), and a designer's message box shows only German. The file it
// names stays; the words for the two causes that matter are ours; any other is given as
// the system's.
struct LoadFailure {
  bool outOfMemory = false;
  std::string reason;
};
// The reasons are appended piece by piece: GCC 12's hardened release build takes
// `" " + std::string`, and even assigning a literal, for an overlapping copy.
LoadFailure GermanReason(const char* why, const fs::path& candidate) {
  LoadFailure out;
  if (why == nullptr) {
    out.reason += " ";
    out.reason += error::QuotedPath(candidate);
    out.reason += " lässt sich nicht laden.";
    return out;
  }
  const std::string text(why);
  const size_t colon = text.find(": ");
  const std::string file = colon == std::string::npos ? std::string() : text.substr(0, colon);
  const auto says = [&](const char* words) { return text.find(words) != std::string::npos; };
  if (says("failed to map segment") || says("allocate memory") || says("Cannot allocate")) {
    out.outOfMemory = true;
  } else if (says("cannot open shared object file") && !file.empty()) {
    out.reason += " Es fehlt die Bibliothek ";
    out.reason += error::Quoted(file);
    out.reason += ".";
  } else {
    out.reason += " Meldung des Systems: ";
    out.reason += error::Quoted(text);
    out.reason += ".";
  }
  return out;
}

}  // namespace

// Only the program's own folders are searched, never a path from the environment: what
// runs in the designer's session is what was installed with the program.
std::unique_ptr<ui::Toolkit> OpenToolkit(int& argc, char** argv, const std::u16string& title) {
  const fs::path folder = platform::ProgramDirectory();  // the real file, behind any symlink
  const std::vector<fs::path> candidates = {
      folder / kToolkitModule, folder.parent_path() / "lib" / "paramkey" / kToolkitModule};
  std::string reasons;
  bool outOfMemory = false;
  void* module = nullptr;
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    const LoadFailure failure = GermanReason(dlerror(), candidate);
    outOfMemory = outOfMemory || failure.outOfMemory;
    reasons += failure.reason;
  }
  // No reinstall mends too little memory.
  if (!module && outOfMemory)
    throw error::UserError(
        "Der Arbeitsspeicher reicht nicht aus, um die Fenster von paramkey zu laden. Es wurde "
        "nichts geschrieben. Bitte schließen Sie andere Programme und starten Sie paramkey "
        "erneut; ohne Fenster arbeitet paramkey mit --batch.");
  if (!module) {
#ifdef PARAMKEY_TOOLKIT_PACKAGE
    // The Debian build: the windows come in a package of their own, which a server that
    // only checks does without.
    if (reasons.empty())
      throw error::UserError(std::string("Die Fenster von paramkey sind nicht installiert. Bitte "
                                         "installieren Sie das Paket ") +
                             PARAMKEY_TOOLKIT_PACKAGE + " (apt install " +
                             PARAMKEY_TOOLKIT_PACKAGE +
                             "). Ohne Fenster arbeitet paramkey mit --batch und --check.");
#endif
    throw error::UserError(std::string("Die Fensteroberfläche ") + kToolkitModule +
                           " fehlt oder lässt sich nicht laden (gesucht in " +
                           candidates[0].parent_path().string() + " und " +
                           candidates[1].parent_path().string() + ")." + reasons +
                           " Bitte paramkey vollständig neu installieren; ohne Fenster arbeitet "
                           "paramkey mit --batch.");
  }
  // The module stays loaded until the process ends: its code runs up to the last exit.
  auto entry = reinterpret_cast<ui::ToolkitEntry>(dlsym(module, ui::kToolkitEntry));
  if (!entry)
    throw error::UserError(std::string("Die Fensteroberfläche ") + kToolkitModule +
                           " passt nicht zu diesem Programm (ihr fehlt " + ui::kToolkitEntry +
                           "). Bitte paramkey vollständig neu installieren.");
  return std::unique_ptr<ui::Toolkit>(entry(&argc, argv, title.data(), title.size()));
}

}  // namespace paramkey::app
