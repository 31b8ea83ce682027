# Shared part of the two mingw-w64 toolchain files; set PARAMKEY_MINGW_TRIPLE and
# PARAMKEY_WINE_LOADER before including it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${PARAMKEY_MINGW_TRIPLE})

set(CMAKE_C_COMPILER ${PARAMKEY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PARAMKEY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PARAMKEY_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PARAMKEY_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ runtime and winpthread linked in, so it needs no DLL
# beyond those Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run under Wine in a prefix of their own inside the build tree, quietly.
# scripts/test-windows prepares that prefix once before ctest runs.
# One prefix may serve both builds (-DPARAMKEY_WINEPREFIX=...), which saves a Wine start-up.
if(NOT PARAMKEY_WINEPREFIX)
  set(PARAMKEY_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env WINEPREFIX=${PARAMKEY_WINEPREFIX} WINEDEBUG=-all ${PARAMKEY_WINE_LOADER})
