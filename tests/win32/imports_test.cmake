# paramkey.exe is copied alone beside param.dat: it may import only DLLs that every Windows
# installation has, never a mingw runtime (libstdc++-6, libgcc_s, libwinpthread-1). The
# window libraries it loads only with its first window or box (delay-loaded), so that
# --batch, --check, --help and --version never load them: it imports none of them directly.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DEXE=paramkey.exe -P imports_test.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump -p failed on ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "no imports found in ${EXE}: the objdump output changed?")
endif()
set(system_dlls kernel32 user32 gdi32 comctl32 comdlg32 shell32 shlwapi advapi32 ole32
                oleaut32 msvcrt ucrtbase ntdll version uxtheme)
set(window_dlls user32 gdi32 comctl32 comdlg32 shell32 uxtheme)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" lower)
  string(REGEX REPLACE "\\.dll$" "" base "${lower}")
  if(NOT base IN_LIST system_dlls AND NOT base MATCHES "^api-ms-win-")
    message(FATAL_ERROR "${EXE} imports ${dll}, which Windows does not ship")
  endif()
  if(base IN_LIST window_dlls)
    message(FATAL_ERROR "${EXE} imports ${dll} at its start: it must load it when needed")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
