# paramkey.exe --batch under Wine, run as a separate process the way the CAD macro runs it:
# the mapkey file from the fixtures must be byte for byte the expected one (and the native
# build's, when one is given), also in a folder whose name has umlauts, and the two error
# paths must keep their exit codes and messages.
#   cmake -DEMULATOR=a|b|c -DEXE=paramkey.exe -DFIXTURES=dir -DWORK=dir [-DNATIVE=paramkey]
#         -P batch_test.cmake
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
