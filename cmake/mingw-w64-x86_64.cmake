# Cross build of the static paramkey.exe for 64-bit Windows with the mingw-w64 POSIX-thread
# compilers (the win32-thread ones lack <thread>). Tests run under Wine through ctest's
# cross-compiling emulator.
set(PARAMKEY_MINGW_TRIPLE x86_64-w64-mingw32)
set(PARAMKEY_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
