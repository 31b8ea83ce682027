# Writes Debian's changelog from CHANGELOG.md, so the history is kept in one place.
#   cmake -DCHANGELOG=CHANGELOG.md -DOUTPUT=changelog -DMAINTAINER="name <address>" -P ...
# CHANGELOG.md holds "## VERSION – YYYY-MM-DD" headings, each followed by "- " items whose
# continuation lines are indented by two blanks.
file(STRINGS ${CHANGELOG} lines ENCODING UTF-8)
set(out "")
set(version "")

function(close_entry)
  if(version)
    execute_process(COMMAND date -u -R -d "${date} 12:00" OUTPUT_VARIABLE stamp
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND out "\n -- ${MAINTAINER}  ${stamp}\n\n")
    set(out "${out}" PARENT_SCOPE)
  endif()
endfunction()

foreach(line IN LISTS lines)
  string(REPLACE "`" "" line "${line}")
  if(line MATCHES "^## ([0-9][0-9.]*) – ([0-9]+-[0-9]+-[0-9]+)")
    close_entry()
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    string(APPEND out "paramkey (${version}) stable; urgency=medium\n\n")
  elseif(version AND line MATCHES "^- (.*)")
    string(APPEND out "  * ${CMAKE_MATCH_1}\n")
  elseif(version AND line MATCHES "^  (.*)")
    string(APPEND out "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
close_entry()
if(NOT out)
  message(FATAL_ERROR "${CHANGELOG}: no version heading \"## VERSION – DATE\"")
endif()
file(WRITE ${OUTPUT} "${out}")
