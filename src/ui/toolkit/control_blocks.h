// The memory a list's controls come from. A list makes its controls by the ten thousand and
// lets them go together: they come from blocks of 64 kB kept for controls of their size, not
// one heap block each. A block goes back to the heap when its last control does.
#pragma once

#include <cstddef>

namespace paramkey::ui {

// For ControlState's operator new and delete; `size` is the control's (a backend's derived
// class). A control too large for the blocks gets a heap block of its own.
void* NewControlMemory(size_t size);
void DeleteControlMemory(void* control, size_t size) noexcept;

}  // namespace paramkey::ui
