// A build without windows (PARAMKEY_UI=none): only --batch and --check.
#include "app/open_toolkit.h"
#include "error/user_error.h"

namespace paramkey::app {

std::unique_ptr<ui::Toolkit> OpenToolkit(int& /*argc*/, char** /*argv*/,
                                         const std::u16string& /*title*/) {
  throw error::UserError(
      "Diese Ausgabe von paramkey hat keine Fenster. Bitte mit --batch aufrufen.");
}

}  // namespace paramkey::app
