// <windows.h> for code that also uses the toolkit layer: the SDK's CreateWindow and
// MessageBox macros would rename the toolkit's methods of those names, and the backend
// calls the wide functions by their own names anyway.
#pragma once

#include <windows.h>

#undef CreateWindow
#undef MessageBox
