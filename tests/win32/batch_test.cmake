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
