# The Debian packages (CPack's DEB generator, one package per component): what `cmake
# --install` puts where, and the control data.
#   paramkey     (component program)  the program, --batch and --check, the manual pages; no Qt
#   paramkey-qt  (component windows)  the window module libparamkey-qt.so and the icon; Qt
# paramkey reads param.dat beside the program, so the program lives in its own folder
# /usr/lib/paramkey/ with the definition file beside it as a link to /etc/paramkey/param.dat.
# That file is the site's: the maintainer scripts create it from the example in
# /usr/share/paramkey/ when there is none and take it only on purge (packaging/debian/).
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
set(site_file ${CMAKE_INSTALL_FULL_SYSCONFDIR}/paramkey/param.dat)
set(package_dir ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${package_dir})
# The version that split the windows off; the module moved there from paramkey.
set(split_version 1.1.0)

install(TARGETS paramkey RUNTIME DESTINATION ${program_dir} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/examples/param.dat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/paramkey COMPONENT program)
# A missing module is said in German, with the package to install.
target_compile_definitions(paramkey PRIVATE PARAMKEY_TOOLKIT_PACKAGE="paramkey-qt")

# Links: relative inside /usr, absolute across top-level folders (Debian policy 10.5).
file(CREATE_LINK ../${program_dir}/paramkey ${package_dir}/paramkey SYMBOLIC)
file(CREATE_LINK ${site_file} ${package_dir}/param.dat SYMBOLIC)
install(FILES ${package_dir}/paramkey DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${package_dir}/param.dat DESTINATION ${program_dir} COMPONENT program)

# Manual pages, German and English, and the documentation, compressed without a time
# stamp as Debian wants them.
# Their options come from docs/paramkey.options, their date from CHANGELOG.md.
find_program(PARAMKEY_GZIP gzip REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/man_options.cmake)
paramkey_release_date(PARAMKEY_RELEASE_DATE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/docs/paramkey.options ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
foreach(page IN ITEMS de en)
  file(MAKE_DIRECTORY ${package_dir}/${page})
  paramkey_man_options(${page} PARAMKEY_MAN_OPTIONS)
  configure_file(${PROJECT_SOURCE_DIR}/docs/paramkey.${page}.1.in ${package_dir}/${page}/paramkey.1
                 @ONLY)
  add_custom_command(
    OUTPUT ${package_dir}/${page}/paramkey.1.gz
    COMMAND ${PARAMKEY_GZIP} -9nf paramkey.1
    DEPENDS ${package_dir}/${page}/paramkey.1
    WORKING_DIRECTORY ${package_dir}/${page} VERBATIM)
endforeach()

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
  DEPENDS ${package_dir}/de/paramkey.1.gz ${package_dir}/en/paramkey.1.gz
          ${package_dir}/changelog.gz ${package_dir}/paramkey.png)

install(FILES ${package_dir}/en/paramkey.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT program)
install(FILES ${package_dir}/de/paramkey.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1
        COMPONENT program)
# The administrator's part of the README beside them, compressed as Debian wants it.
paramkey_administrator_readme(${package_dir}/README.administrator.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
add_custom_command(
  OUTPUT ${package_dir}/README.administrator.md.gz
  COMMAND ${PARAMKEY_GZIP} -9nkf README.administrator.md
  DEPENDS ${package_dir}/README.administrator.md
  WORKING_DIRECTORY ${package_dir} VERBATIM)
add_custom_target(paramkey_package_readme ALL DEPENDS ${package_dir}/README.administrator.md.gz)
install(FILES ${package_dir}/README.administrator.md.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/paramkey COMPONENT program)
# Each package has its own copy of the copyright file and the changelog, as Debian wants.
install(FILES ${package_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/paramkey COMPONENT program)
install(FILES ${package_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/paramkey-qt COMPONENT windows)
install(FILES ${package_dir}/paramkey.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps COMPONENT windows)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program windows)
set(CPACK_PACKAGE_NAME paramkey)
set(CPACK_PACKAGE_VENDOR paramkey)
set(CPACK_PACKAGE_CONTACT ${PARAMKEY_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE paramkey)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from dpkg-shlibdeps, which reads each package's ELF files: the program needs
# no Qt, the window module does.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Each description's first line is its summary; CPack would put the same one before both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME paramkey)
# A designer's `apt install paramkey` still gets the windows; a server takes
# --no-install-recommends.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "paramkey-qt (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/debian/postinst ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "${PROJECT_DESCRIPTION}
paramkey liest die Parameterliste param.inf, die das CAD-System in das
Arbeitsverzeichnis eines Modells schreibt, verbindet sie mit der
Definitionsdatei /etc/paramkey/param.dat des Standorts, zeigt die Parameter in
drei Fenstern zum Bearbeiten und schreibt die Mapkey-Datei parameter_tmp.pro.
Das CAD-System legt damit jeden Parameter an, setzt seinen Wert und bezeichnet
die markierten.

paramkey --batch schreibt die Datei ohne Fenster, paramkey --check prüft eine
Definitionsdatei. Beides braucht kein Qt; die Fenster bringt das Paket
paramkey-qt.")

set(CPACK_DEBIAN_WINDOWS_PACKAGE_NAME paramkey-qt)
# The module and the program speak a private interface: the same version only. Qt's platform
# plugin and its German texts are loaded at run time and so escape dpkg-shlibdeps.
set(CPACK_DEBIAN_WINDOWS_PACKAGE_DEPENDS
    "paramkey (= ${PROJECT_VERSION}), qt6-qpa-plugins, qt6-translations-l10n")
# Up to 1.0.0 the module was part of paramkey.
set(CPACK_DEBIAN_WINDOWS_PACKAGE_BREAKS "paramkey (<< ${split_version})")
set(CPACK_DEBIAN_WINDOWS_PACKAGE_REPLACES "paramkey (<< ${split_version})")
set(CPACK_DEBIAN_WINDOWS_DESCRIPTION
    "Fenster von paramkey (Qt 6)
Das Fenstermodul libparamkey-qt.so von paramkey: das Hauptmenü und die drei
Listen, in denen der Konstrukteur die Parameter eines CAD-Modells bearbeitet.
Ohne dieses Paket arbeitet paramkey nur mit --batch und --check.")
include(CPack)
