# A Debian package by CPack (cpack --preset package): the install tree of this native build and,
# from the Winelib build named by VTR_PACKAGE_WIN32_BUILD, the window program. Included from
# packaging/ when VTR_DEBIAN_PACKAGE is on. Debian's copyright and changelog files are installed
# only into the package (component "debian"), not by a plain cmake --install.
set(VTR_PACKAGE_WIN32_BUILD "" CACHE PATH "Winelib build whose window program joins the package")
set(VTR_PACKAGE_MAINTAINER "the Vantrel developers <developers@vantrel.invalid>"
    CACHE STRING "Maintainer field of the package: name and mail address")
set(VTR_DEBIAN_REVISION 1)
set(VTR_DEBIAN_VERSION ${PROJECT_VERSION}-${VTR_DEBIAN_REVISION})

# The copyright file in Debian's machine-readable form, from the text of LICENSE.
set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
file(READ ${license_file} license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)\n$")
  message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
endif()
set(holder ${CMAKE_MATCH_1})
string(REPLACE "\n\n" "\n.\n" body "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " body " ${body}")
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
file(WRITE ${copyright}
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Vantrel\n\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: Expat\n"
  "${body}\n")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
vtr_gzip(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog ${changelog})
install(FILES ${copyright} ${changelog} DESTINATION ${docdir} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Build folder, project, component, folder: this build whole and its Debian files.
set(CPACK_INSTALL_CMAKE_PROJECTS
  ${PROJECT_BINARY_DIR} ${PROJECT_NAME} ALL /
  ${PROJECT_BINARY_DIR} ${PROJECT_NAME} debian /)
if(VTR_PACKAGE_WIN32_BUILD)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${VTR_PACKAGE_WIN32_BUILD} ${PROJECT_NAME} window /)
  # Built by Wine 8's Winelib, the program needs at least that Wine; its window frames draw their
  # caption buttons with Wine's Marlett font.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "wine (>= 8.0~), wine64 (>= 8.0~), fonts-wine")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VTR_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VTR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "handheld game console as a PC input device")
# The long description: CPack puts the summary before it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A client on the handheld sends small UDP input reports; Vantrel turns every
change of its buttons and touch screen into key presses, mouse clicks and
moves, touch-screen buttons and virtual-joystick buttons, following one
mapping per profile.
.
The package holds the native console server, with a systemd user unit that
starts it with the desktop session, and the window program, which runs under
Wine and edits the mappings live. Both keep their files in ~/.config/vantrel.")
include(CPack)
