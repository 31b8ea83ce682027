// A build without windows (PARAMKEY_UI=none): only --batch and --check.
#include <cstdio>

#include "app/open_toolkit.h"

namespace paramkey::app {

std::unique_ptr<ui::Toolkit> OpenToolkit(int& /*argc*/, char** /*argv*/,
                                         const std::u16string& /*title*/) {
  std::fprintf(stderr,
               "paramkey: Diese Ausgabe von paramkey hat keine Fenster. Bitte mit --batch "
               "aufrufen.\n");
  return nullptr;
}

}  // namespace paramkey::app
