# Two Debian packages by CPack (cpack --preset package, once per package): vantrel-server, the
# install tree of this native build, and vantrel, the window program of the Winelib build named
# by VTR_PACKAGE_WIN32_BUILD. Included from packaging/ when VTR_DEBIAN_PACKAGE is on. Debian's
# copyright and changelog files are installed only into the packages (components
# "debian_server" and "debian_window"), not by a plain cmake --install.
set(VTR_PACKAGE_WIN32_BUILD "" CACHE PATH "Winelib build whose window program joins the package")
set(VTR_PACKAGE_MAINTAINER "the Vantrel developers <developers@vantrel.invalid>"
    CACHE STRING "Maintainer field of the package: name and mail address")
set(VTR_DEBIAN_REVISION 2)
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
install(FILES ${copyright} ${changelog} DESTINATION share/doc/vantrel-server
  COMPONENT debian_server EXCLUDE_FROM_ALL)
install(FILES ${copyright} ${changelog} DESTINATION share/doc/vantrel
  COMPONENT debian_window EXCLUDE_FROM_ALL)

set(ufw_profile /etc/ufw/applications.d/vantrel)
get_filename_component(ufw_profile_folder ${ufw_profile} DIRECTORY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/firewall/vantrel.ufw DESTINATION ${ufw_profile_folder}
  RENAME vantrel COMPONENT debian_server EXCLUDE_FROM_ALL)
set(VTR_SERVER_CONFFILES ${CMAKE_CURRENT_BINARY_DIR}/server-control/conffiles)
file(WRITE ${VTR_SERVER_CONFFILES} "${ufw_profile}\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VTR_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VTR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE vantrel)
# The long description's first paragraph, the same in both; CPack puts the summary before it.
set(VTR_DESCRIPTION "A client on the handheld sends small UDP input reports; Vantrel turns every
change of its buttons and touch screen into key presses, mouse clicks and
moves, touch-screen buttons and virtual-joystick buttons, following one
mapping per profile.")
# What differs between the two packages is chosen when cpack runs.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/debian_package_choice.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian_package_choice.cmake.in
  ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
include(CPack)
