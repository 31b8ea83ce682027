# Delay-loaded imports for a mingw-w64 build: paramkey_delay_load(TARGET dll...) links
# TARGET against import libraries that load each DLL on the first call into it, not at the
# process's start, so that --batch, --check, --help and --version never load the window
# libraries (under Wine their set-up, fonts included, is most of a short run's time).
#
# The libraries are made at configure time with dlltool from every function the toolchain's
# own import library names (`nm`), so that a function used later needs nothing here. They
# come before the toolchain's libraries on the link line, so every call resolves to them;
# tests/win32/imports_test.cmake checks that the exe imports none of the DLLs directly.
function(paramkey_delay_load target)
  if(NOT MINGW)
    if(MSVC)
      foreach(dll IN LISTS ARGN)
        target_link_options(${target} PRIVATE /DELAYLOAD:${dll}.dll)
      endforeach()
      target_link_libraries(${target} PRIVATE delayimp)
    endif()
    return()
  endif()
  get_filename_component(bin "${CMAKE_CXX_COMPILER}" DIRECTORY)
  string(REGEX REPLACE "g\\+\\+(-posix|-win32)?$" "" prefix "${CMAKE_CXX_COMPILER}")
  find_program(PARAMKEY_NM NAMES ${prefix}nm HINTS "${bin}" REQUIRED)
  find_program(PARAMKEY_DLLTOOL NAMES ${prefix}dlltool HINTS "${bin}" REQUIRED)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(machine i386:x86-64)
    set(kill_at "")
  else()
    set(machine i386)
    set(kill_at -k)  # stdcall names (Fn@12) import the DLL's plain name
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/delay_load)
  file(MAKE_DIRECTORY ${dir})
  foreach(dll IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${dll}.a
                    OUTPUT_VARIABLE import_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${PARAMKEY_NM} "${import_lib}" OUTPUT_VARIABLE symbols
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "nm cannot read ${import_lib}")
    endif()
    # The functions: the code symbols, without the import library's own (._head, __lib…).
    string(REGEX MATCHALL "[0-9a-f]+ T [^\r\n]+" functions "${symbols}")
    set(def "LIBRARY ${dll}.dll\nEXPORTS\n")
    foreach(line IN LISTS functions)
      string(REGEX REPLACE "^[0-9a-f]+ T " "" name "${line}")
      if(name MATCHES "^(\\.|_head|__lib)")
        continue()
      endif()
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        string(REGEX REPLACE "^_" "" name "${name}")
      endif()
      string(APPEND def "${name}\n")
    endforeach()
    file(WRITE ${dir}/${dll}.def "${def}")
    set(lib ${dir}/lib${dll}_delay.a)
    execute_process(COMMAND ${PARAMKEY_DLLTOOL} -m ${machine} ${kill_at} -d ${dir}/${dll}.def
                            -y ${lib} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dlltool cannot make the delay-load library of ${dll}")
    endif()
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()
