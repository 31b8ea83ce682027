# The manual pages' OPTIONS section and date, from one source each: docs/paramkey.options
# (both languages side by side) and the newest heading of CHANGELOG.md (the release date).

# The OPTIONS section of the `lang` page (de or en) as roff, into `out`.
function(paramkey_man_options lang out)
  file(READ ${PROJECT_SOURCE_DIR}/docs/paramkey.options text)
  # Lines as a list: a semicolon of the text must not split it.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(roff "")
  set(mode "")
  set(options 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^@option ")
      set(mode "")
      math(EXPR options "${options} + 1")
    elseif(line STREQUAL "@de" OR line STREQUAL "@en")
      string(SUBSTRING "${line}" 1 2 mode)
      if(mode STREQUAL lang)
        string(APPEND roff ".TP\n")
      endif()
    elseif(mode STREQUAL lang)
      string(APPEND roff "${line}\n")
    endif()
  endforeach()
  string(REPLACE "<semicolon>" ";" roff "${roff}")
  string(REGEX MATCHALL "\n\\.TP\n" entries "\n${roff}")
  list(LENGTH entries count)
  if(NOT count EQUAL options)
    message(FATAL_ERROR "docs/paramkey.options: ${options} options, ${count} with a ${lang} text")
  endif()
  string(REGEX REPLACE "\n$" "" roff "${roff}")
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# The date of the newest version in CHANGELOG.md ("## 1.2.0 – 2026-12-25"), into `out`.
function(paramkey_release_date out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md headings REGEX "^## [0-9]" ENCODING UTF-8)
  list(GET headings 0 newest)
  if(NOT newest MATCHES "([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])")
    message(FATAL_ERROR "CHANGELOG.md: the newest heading has no date: ${newest}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The administrator's part of README.md, for /usr/share/doc/paramkey: from the first
# "## For the administrator" heading up to "## Building by hand" (the check, the rules,
# where the definitions live, publishing, the promises, the command line, the packages).
function(paramkey_administrator_readme out_file)
  file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
  string(FIND "${readme}" "\n## For the administrator" first)
  string(FIND "${readme}" "\n## Building by hand" last)
  if(first EQUAL -1 OR last EQUAL -1 OR last LESS first)
    message(FATAL_ERROR "README.md: the administrator's part is not where it was")
  endif()
  math(EXPR first "${first} + 1")
  math(EXPR length "${last} - ${first} + 1")
  string(SUBSTRING "${readme}" ${first} ${length} part)
  file(WRITE ${out_file}
       "# paramkey for the administrator\n\n"
       "The administrator's part of paramkey's README, as installed with the package. "
       "The manual pages: `man paramkey` (English), `man -L de paramkey` (German).\n\n"
       "${part}")
endfunction()
