#include "app/open_toolkit.h"

#include <dlfcn.h>

#include <filesystem>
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

}  // namespace

// Only the program's own folders are searched, never a path from the environment: what
// runs in the designer's session is what was installed with the program.
std::unique_ptr<ui::Toolkit> OpenToolkit(int& argc, char** argv, const std::u16string& title) {
  const fs::path folder = platform::ProgramDirectory();  // the real file, behind any symlink
  const std::vector<fs::path> candidates = {
      folder / kToolkitModule, folder.parent_path() / "lib" / "paramkey" / kToolkitModule};
  std::string reasons;
  void* module = nullptr;
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    // Piece by piece: GCC 12's release build takes the chained + for an overlapping copy.
    const char* why = dlerror();
    reasons += ' ';
    reasons += why ? std::string(why) : candidate.string();
    reasons += '.';
  }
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
