// The Qt backend as a module: the program loads it only for its windows (app/toolkit_module).
#include "ui/toolkit/backend.h"

extern "C" __attribute__((visibility("default"))) paramkey::ui::Toolkit* paramkey_create_toolkit(
    int* argc, char** argv, const char16_t* title, std::size_t titleLength) {
  return paramkey::ui::CreateToolkit(*argc, argv, std::u16string(title, titleLength)).release();
}

// The program looks the entry up by this name and calls it through this type.
static_assert(sizeof(paramkey::ui::kToolkitEntry) == sizeof("paramkey_create_toolkit"));
[[maybe_unused]] static constexpr paramkey::ui::ToolkitEntry kEntryHasItsType =
    &paramkey_create_toolkit;
