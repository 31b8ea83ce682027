# Warnings for every target of ours, the same under GCC and Clang; -Werror when
# PARAMKEY_WERROR is on (CI).
function(paramkey_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  # What GCC's -Wshadow and -Wextra catch and Clang's do not: a constructor or lambda
  # parameter that shadows a member or an outer local, a case that falls through, a cast
  # to another function type.
  set(clang_only -Wshadow-field-in-constructor -Wshadow-uncaptured-local -Wimplicit-fallthrough
                 -Wcast-function-type)
  target_compile_options(${target} PRIVATE
                         "$<$<COMPILE_LANG_AND_ID:CXX,Clang,AppleClang>:${clang_only}>")
  if(PARAMKEY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Test framework: the system's GoogleTest natively; built from its sources when cross
# compiling, since Debian ships no mingw build of it.
macro(paramkey_find_gtest)
  if(NOT TARGET GTest::gtest_main)
    if(CMAKE_CROSSCOMPILING)
      set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
      if(NOT TARGET GTest::gtest)  # GoogleTest 1.11 and later define the aliases themselves
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
        add_library(GTest::gmock ALIAS gmock)
      endif()
    else()
      find_package(GTest REQUIRED)
    endif()
  endif()
endmacro()

# One call per test executable: links the core, the test support and GoogleTest, registers
# with ctest.
# paramkey_add_test(NAME SOURCES... [LIBS libs...] [LABELS labels...])
function(paramkey_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE paramkey_test_support GTest::gtest_main ${ARG_LIBS})
  paramkey_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
