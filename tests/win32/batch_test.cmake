# paramkey.exe --batch under Wine, run as a separate process the way the CAD macro runs it:
# the mapkey file from the fixtures must be byte for byte the expected one (and the native
# build's, when one is given), also in a folder whose name has umlauts, and the two error
# paths must keep their exit codes and messages.
#   cmake -DEMULATOR=a|b|c -DEXE=paramkey.exe -DFIXTURES=dir -DWORK=dir [-DNATIVE=paramkey]
#         -DHOLD=hold_lock.exe -P batch_test.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" emulator "${EMULATOR}")

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

set(dir "${WORK}/Gehäuse Ä 1")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${dir}")
file(COPY_FILE "${FIXTURES}/win32_param.inf" "${dir}/param.inf")
# A stale file from an earlier model must be replaced.
file(WRITE "${dir}/parameter_tmp.pro" "alt")

execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${dir}" -d "${FIXTURES}/win32_param.dat"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("--batch ended with ${rc}: ${err}")
endif()
file(READ "${dir}/parameter_tmp.pro" got HEX)
file(READ "${FIXTURES}/win32_batch.pro" want HEX)
if(NOT got STREQUAL want)
  fail("parameter_tmp.pro differs from win32_batch.pro:\n${got}\n${want}")
endif()

if(NATIVE)
  set(ndir "${WORK}/native")
  file(MAKE_DIRECTORY "${ndir}")
  file(COPY_FILE "${FIXTURES}/win32_param.inf" "${ndir}/param.inf")
  execute_process(COMMAND "${NATIVE}" --batch -C "${ndir}" -d "${FIXTURES}/win32_param.dat"
                  RESULT_VARIABLE nrc)
  file(READ "${ndir}/parameter_tmp.pro" native HEX)
  if(NOT nrc EQUAL 0 OR NOT native STREQUAL got)
    fail("the native build (${NATIVE}) wrote other bytes than paramkey.exe")
  endif()
endif()

# A missing working folder: exit code 1, the German message on stderr, nothing written.
execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${WORK}/fehlt"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "paramkey: Das Arbeitsverzeichnis .*fehlt.* gibt es nicht")
  fail("missing folder: exit ${rc}, stderr: ${err}")
endif()

# A usage error: exit code 2 and CLI11's message.
execute_process(COMMAND ${emulator} "${EXE}" --batch --gibt-es-nicht
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--gibt-es-nicht")
  fail("usage error: exit ${rc}, stderr: ${err}")
endif()

# A usage error is a failed start: the stale file in the directory named by -C goes.
file(WRITE "${dir}/parameter_tmp.pro" "alt")
execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${dir}" --gibt-es-nicht
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR EXISTS "${dir}/parameter_tmp.pro")
  fail("usage error with a stale file: exit ${rc}, stderr: ${err}")
endif()

# Runs --batch on a fixture pair in a fresh folder and compares with the expected file.
function(expect_output name dat inf pro)
  set(case "${WORK}/${name}")
  file(MAKE_DIRECTORY "${case}")
  file(COPY_FILE "${FIXTURES}/${inf}" "${case}/param.inf")
  # What a killed run left: removed by the next start.
  file(WRITE "${case}/parameter_tmp.pro.tmp77-0" "halb")
  execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${case}" -d "${FIXTURES}/${dat}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(READ "${case}/parameter_tmp.pro" got HEX)
  file(READ "${FIXTURES}/${pro}" want HEX)
  file(GLOB left RELATIVE "${case}" "${case}/*")
  list(SORT left)
  if(NOT rc EQUAL 0 OR NOT got STREQUAL want OR NOT left STREQUAL "param.inf;parameter_tmp.pro")
    fail("${name}: exit ${rc}, left ${left}, stderr: ${err}")
  endif()
endfunction()
expect_output(cr_only definitions_example_cr.dat listing_example_cr.inf examples_merged.pro)
expect_output(twice duplicates.dat duplicates.inf duplicates.pro)
expect_output(both_sections defined_twice/both_sections.dat defined_twice/param.inf
              defined_twice/masse.pro)
expect_output(twice_in_main defined_twice/twice_in_main.dat defined_twice/param.inf
              defined_twice/masse.pro)

# A directory as definition file: said what it is, exit 1.
execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${dir}" -d "${WORK}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "ist keine gewöhnliche Datei")
  fail("directory as definition file: exit ${rc}, stderr: ${err}")
endif()

# A file as working directory is no directory.
execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${FIXTURES}/empty_file"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "ist kein Verzeichnis")
  fail("file as working directory: exit ${rc}, stderr: ${err}")
endif()

# A stale file with the read-only attribute (Wine's is the missing write bit) goes all the
# same: after a failed start, and before a good one writes the new file.
set(ro "${WORK}/schreibgeschützt")
file(MAKE_DIRECTORY "${ro}")
file(COPY_FILE "${FIXTURES}/win32_param.inf" "${ro}/param.inf")
function(plant_read_only)
  file(WRITE "${ro}/parameter_tmp.pro" "altes Modell")
  file(CHMOD "${ro}/parameter_tmp.pro" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
endfunction()
plant_read_only()
execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${ro}" -d "${WORK}/fehlt.dat"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR EXISTS "${ro}/parameter_tmp.pro")
  fail("read-only stale file after a failed start: exit ${rc}, stderr: ${err}")
endif()
plant_read_only()
execute_process(COMMAND ${emulator} "${EXE}" --batch -C "${ro}" -d "${FIXTURES}/win32_param.dat"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ "${ro}/parameter_tmp.pro" got HEX)
file(READ "${FIXTURES}/win32_batch.pro" want HEX)
if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
  fail("read-only stale file before a good start: exit ${rc}, stderr: ${err}")
endif()

# The lock is the folder's identity, not its spelling: another process (hold_lock) holds
# it while paramkey.exe starts on the same folder spelled otherwise, and on other folders.
set(locked "${WORK}/gesperrt")
file(MAKE_DIRECTORY "${locked}")
string(REPLACE "/" "\\" windows "Z:${locked}")
set(spellings "${windows}" "\\\\?\\${windows}" "${windows}\\..\\gesperrt\\.")
if(DEFINED ENV{WINEPREFIX} AND IS_DIRECTORY "$ENV{WINEPREFIX}/dosdevices")
  # Another drive letter for the same folder.
  file(CREATE_LINK "${WORK}" "$ENV{WINEPREFIX}/dosdevices/y:" SYMBOLIC)
  list(APPEND spellings "Y:\\gesperrt")
endif()
foreach(spelling IN LISTS spellings)
  execute_process(COMMAND ${emulator} "${HOLD}" "${locked}" "${EXE}" --batch -C "${spelling}"
                          -d "${FIXTURES}/empty_file"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "läuft paramkey bereits")
    fail("lock held, folder spelled ${spelling}: exit ${rc}, stderr: ${err}")
  endif()
endforeach()
file(GLOB left "${locked}/*")
if(left)
  fail("the lock left files in the folder: ${left}")
endif()

# Two folders whose long paths (beyond 260 characters) differ only at the end are two.
string(REPEAT "langer Ordnername " 5 part)
set(long "${WORK}/${part}/${part}/${part}")
set(first "${long}A")
set(second "${long}B")
file(MAKE_DIRECTORY "${first}" "${second}")
execute_process(COMMAND ${emulator} "${HOLD}" "${first}" "${EXE}" --batch -C "${second}"
                        -d "${FIXTURES}/empty_file"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${second}/parameter_tmp.pro")
  fail("lock on a long folder refused its neighbour: exit ${rc}, stderr: ${err}")
endif()

# --batch, --check and --version load no window library: under Wine, whose loader names
# every DLL it loads into the process (WINEDEBUG=+loaddll).
string(REPLACE "WINEDEBUG=-all" "WINEDEBUG=+loaddll" traced "${emulator}")
if(NOT traced STREQUAL emulator)
  foreach(args IN ITEMS "--batch|-C|${dir}|-d|${FIXTURES}/win32_param.dat"
                        "--check|-d|${FIXTURES}/win32_param.dat" "--version")
    string(REPLACE "|" ";" args "${args}")
    execute_process(COMMAND ${traced} "${EXE}" ${args} RESULT_VARIABLE rc OUTPUT_QUIET
                    ERROR_VARIABLE err)
    string(TOLOWER "${err}" err)
    if(NOT err MATCHES "loaded")
      fail("${args}: Wine's loader said nothing; WINEDEBUG=+loaddll not taken?")
    endif()
    string(REGEX MATCH "loaded l\"[^\"\n]*(user32|gdi32|comctl32|shell32)\\.dll" window "${err}")
    if(window)
      fail("${args} loads a window library: ${window}")
    endif()
  endforeach()
endif()
