# The project's pages and contact, in one place: the SARIF output's informationUri and the
# help link of each code, the Windows installer's entry under "Apps & Features" (help link,
# about link, contact) and the manual pages take them from here. A site or a distributor
# that publishes paramkey sets them when configuring (-DPARAMKEY_HOMEPAGE_URL=…).
set(PARAMKEY_HOMEPAGE_URL "https://paramkey.invalid/" CACHE STRING
    "The project's home page (SARIF informationUri, the installer's about link)")
set(PARAMKEY_README_URL "${PARAMKEY_HOMEPAGE_URL}" CACHE STRING
    "Where the README is read; the check's codes link to its anchors (#pk101)")
set(PARAMKEY_CONTACT "paramkey" CACHE STRING "Who answers for paramkey (the installer's contact)")

# `cmake [-DPARAMKEY_HOMEPAGE_URL=…] -P cmake/paramkey_links.cmake` prints them for the
# packaging scripts (packaging/windows/build-msi), one NAME=value a line.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(name PARAMKEY_HOMEPAGE_URL PARAMKEY_README_URL PARAMKEY_CONTACT)
    message("${name}=${${name}}")
  endforeach()
endif()
