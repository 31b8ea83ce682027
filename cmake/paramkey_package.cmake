# The Debian package (CPack's DEB generator): what `cmake --install` puts where, and the
# control data. paramkey reads param.dat beside the program, so the program lives in its own
# folder /usr/lib/paramkey/ with the definition file beside it as a link to the conffile in
# /etc/paramkey/, where dpkg keeps the administrator's changes on upgrade.
#
# scripts/package configures with -DCMAKE_INSTALL_PREFIX=/usr and runs `cpack -G DEB`.
include(GNUInstallDirs)

# One version for everything: CHANGELOG.md must describe the one that project() names.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md newest REGEX "^## " LIMIT_COUNT 1)
if(NOT newest MATCHES "^## ${PROJECT_VERSION} ")
  message(FATAL_ERROR "CHANGELOG.md: the newest heading \"${newest}\" is not version "
                      "${PROJECT_VERSION} of project() in CMakeLists.txt")
endif()

set(PARAMKEY_PACKAGE_CONTACT "paramkey <maintainers@users.noreply.c-seed-5329f8eb.example>"
    CACHE STRING "Maintainer of the Debian package")
# Not the multiarch libdir: the program's folder, not a library's. The window module
# libparamkey-qt.so goes there too (src/CMakeLists.txt), where the program looks for it.
set(program_dir ${PARAMKEY_INSTALL_PROGRAM_DIR})
set(conffile ${CMAKE_INSTALL_FULL_SYSCONFDIR}/paramkey/param.dat)
set(package_dir ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${package_dir})

install(TARGETS paramkey RUNTIME DESTINATION ${program_dir})
install(FILES ${PROJECT_SOURCE_DIR}/examples/param.dat
        DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/paramkey)

# Links: relative inside /usr, absolute across top-level folders (Debian policy 10.5).
file(CREATE_LINK ../${program_dir}/paramkey ${package_dir}/paramkey SYMBOLIC)
file(CREATE_LINK ${conffile} ${package_dir}/param.dat SYMBOLIC)
install(FILES ${package_dir}/paramkey DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${package_dir}/param.dat DESTINATION ${program_dir})

# Manual page and documentation, compressed without a time stamp as Debian wants them.
find_program(PARAMKEY_GZIP gzip REQUIRED)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/paramkey)
configure_file(${PROJECT_SOURCE_DIR}/docs/paramkey.1.in ${package_dir}/paramkey.1 @ONLY)
add_custom_command(
  OUTPUT ${package_dir}/paramkey.1.gz
  COMMAND ${PARAMKEY_GZIP} -9nf paramkey.1
  DEPENDS ${package_dir}/paramkey.1
  WORKING_DIRECTORY ${package_dir} VERBATIM)

# Debian's changelog of a native package, written from CHANGELOG.md.
add_custom_command(
  OUTPUT ${package_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
          -DOUTPUT=${package_dir}/changelog -DMAINTAINER=${PARAMKEY_PACKAGE_CONTACT}
          -P ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
  COMMAND ${PARAMKEY_GZIP} -9nf changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
  WORKING_DIRECTORY ${package_dir} VERBATIM)

# The icon of the windows as a PNG in the hicolor theme, drawn from the same data as the
# Windows .ico (the Win32 backend's icon writer, built for this machine).
find_program(PARAMKEY_CONVERT convert REQUIRED)
add_executable(paramkey_package_icon ${PROJECT_SOURCE_DIR}/src/ui/win32/make_icon.cpp
                                     ${PROJECT_SOURCE_DIR}/src/ui/toolkit/icon.cpp)
target_include_directories(paramkey_package_icon PRIVATE ${PROJECT_SOURCE_DIR}/src)
paramkey_warnings(paramkey_package_icon)
add_custom_command(
  OUTPUT ${package_dir}/paramkey.png
  COMMAND paramkey_package_icon paramkey.ico
  COMMAND ${PARAMKEY_CONVERT} paramkey.ico -strip paramkey.png
  DEPENDS paramkey_package_icon
  WORKING_DIRECTORY ${package_dir} VERBATIM)
add_custom_target(paramkey_package_files ALL
  DEPENDS ${package_dir}/paramkey.1.gz ${package_dir}/changelog.gz ${package_dir}/paramkey.png)

install(FILES ${package_dir}/paramkey.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${doc_dir})
install(FILES ${package_dir}/paramkey.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

# dpkg keeps a conffile the administrator changed; CPack lists none by itself.
file(WRITE ${package_dir}/conffiles "${conffile}\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME paramkey)
set(CPACK_PACKAGE_VENDOR paramkey)
set(CPACK_PACKAGE_CONTACT ${PARAMKEY_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows need Qt's platform plugin, which is loaded at run time and so escapes
# dpkg-shlibdeps; the libraries themselves come from dpkg-shlibdeps, which reads every
# installed ELF file: the program (no Qt) and the window module (Qt).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${package_dir}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "paramkey liest die Parameterliste param.inf, die das CAD-System in das
Arbeitsverzeichnis eines Modells schreibt, verbindet sie mit der
Definitionsdatei /etc/paramkey/param.dat des Standorts, zeigt die Parameter in
drei Fenstern zum Bearbeiten und schreibt die Mapkey-Datei parameter_tmp.pro.
Das CAD-System legt damit jeden Parameter an, setzt seinen Wert und bezeichnet
die markierten.

paramkey --batch schreibt die Datei ohne Fenster.")
include(CPack)
