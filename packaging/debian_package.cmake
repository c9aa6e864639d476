# `cpack` in the build folder makes avimor_VERSION_ARCH.deb. Its dependencies come from the
# libraries the programs link (dpkg-shlibdeps); Wine runs the simulators, not Avimor, so it is only
# recommended.

# The version the About box and avimor-cli --version show, "0.7 Beta", as Debian orders it: 0.7~beta
# comes before 0.7.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/string_table.cpp version_line REGEX "IDS_VERSION, \"")
string(REGEX REPLACE ".*IDS_VERSION, \"([^\"]*)\".*" "\\1" shown_version "${version_line}")
string(TOLOWER "${shown_version}" package_version)
string(REPLACE " " "~" package_version "${package_version}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME avimor)
set(CPACK_PACKAGE_VERSION ${package_version})
set(CPACK_PACKAGE_CONTACT "Avimor developers <avimor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "aircraft manager for flight simulators run under Wine")
set(CPACK_PACKAGE_DESCRIPTION
    "Avimor lists the aircraft installed in Flight Simulator 98, Combat Flight\n"
    "Simulator, Flight Simulator 2000, Combat Flight Simulator 2, Flight Simulator\n"
    "2002, Flight Simulator 2004 and Flight Simulator X under Wine and those\n"
    "parked in zip archives, mothballs aircraft folders into their archives and\n"
    "rolls them back out, shows aircraft and panel pictures, assigns panels and\n"
    "starts the simulators. avimor-cli gives the same operations from a terminal.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not games: Debian keeps that section for packages with a game of their own.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open hands the user guide and About's links to the desktop's browser; without it they open
# in Avimor's own help window, so it is recommended only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, xdg-utils")
# Beyond the libraries: Qt opens the window through a platform plugin of its own package, and
# draws text with a font it finds through fontconfig; without either the window shows nothing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core | fonts-freefont-ttf")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
