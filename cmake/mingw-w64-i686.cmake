# Cross build of the static paramkey.exe for 32-bit Windows; tests run under the 32-bit Wine
# loader (Debian package wine32:i386).
set(PARAMKEY_MINGW_TRIPLE i686-w64-mingw32)
set(PARAMKEY_WINE_LOADER /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
