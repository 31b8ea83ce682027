# The program without Qt: it links no Qt library, its modes without windows load none, and
# the windowed mode finds its module beside the program or in the library folder, or says
# in German that it is missing.
# cmake -DEXE=... -DMODULE=... -DREADELF=... -DFIXTURES=... -DWORK=... -P module_test.cmake
function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

execute_process(COMMAND ${READELF} -d ${EXE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("readelf failed on ${EXE}")
endif()
if(dynamic MATCHES "NEEDED[^\n]*libQt")
  fail("paramkey itself needs Qt:\n${dynamic}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/alone ${WORK}/work ${WORK}/prefix/bin ${WORK}/prefix/lib/paramkey)
file(COPY ${EXE} DESTINATION ${WORK}/alone)
file(COPY ${FIXTURES}/mapkey_example1.dat DESTINATION ${WORK}/work)
file(COPY ${FIXTURES}/mapkey_example1.inf DESTINATION ${WORK}/work)
file(RENAME ${WORK}/work/mapkey_example1.inf ${WORK}/work/param.inf)
set(alone ${WORK}/alone/paramkey)

# The dynamic loader names every library it opens (LD_DEBUG=files).
foreach(args "--version" "--help" "--batch;-d;mapkey_example1.dat")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=offscreen
                          ${alone} ${args}
                  WORKING_DIRECTORY ${WORK}/work RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 20)
  if(NOT rc EQUAL 0)
    fail("paramkey ${args} without its module: exit ${rc}\n${err}")
  endif()
  if(err MATCHES "libQt|libparamkey-qt")
    fail("paramkey ${args} loaded Qt:\n${err}")
  endif()
endforeach()
file(READ ${WORK}/work/parameter_tmp.pro written HEX)
file(READ ${FIXTURES}/mapkey_example1.pro expected HEX)
if(NOT written STREQUAL expected)
  fail("--batch without the module wrote other bytes")
endif()

# Windows without the module: a German message, exit code 1, nothing written.
file(REMOVE ${WORK}/work/parameter_tmp.pro)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${alone}
                        -d mapkey_example1.dat
                WORKING_DIRECTORY ${WORK}/work RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 20)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Die Fensteroberfläche libparamkey-qt.so fehlt"
   OR NOT err MATCHES "${WORK}/alone")
  fail("windows without the module: exit ${rc}\n${err}")
endif()
if(EXISTS ${WORK}/work/parameter_tmp.pro)
  fail("windows without the module wrote a file")
endif()

# Installed as prefix/bin/paramkey with the module in prefix/lib/paramkey, started through a
# link from elsewhere: the windows come up (the run is ended by the timeout).
file(COPY ${EXE} DESTINATION ${WORK}/prefix/bin)
file(COPY ${MODULE} DESTINATION ${WORK}/prefix/lib/paramkey)
file(CREATE_LINK ${WORK}/prefix/bin/paramkey ${WORK}/paramkey-link SYMBOLIC)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=offscreen
                        ${WORK}/paramkey-link -d mapkey_example1.dat
                WORKING_DIRECTORY ${WORK}/work RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 3)
if(err MATCHES "fehlt" OR NOT err MATCHES "prefix/lib/paramkey/libparamkey-qt.so")
  fail("the module in the library folder was not loaded: exit ${rc}\n${err}")
endif()
