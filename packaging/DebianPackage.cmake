# The Debian package: `cpack -G DEB` in the build folder makes
# kerumina_<version>_amd64.deb from the same install rules that put the editor
# into ~/.local. The version is the project's, the one --version prints.
# No maintainer scripts: dpkg's triggers of shared-mime-info,
# desktop-file-utils, hicolor-icon-theme and man-db renew their caches.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kerumina)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kerumina maintainers <maintainers@users.noreply.c-seed-29e820db.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "robot car program editor with optical transfer")
set(CPACK_PACKAGE_DESCRIPTION
    "Children and students compose a program for a small robot car (two light\n"
    "sensors and a touch sensor) by dragging icons from a palette into a grid of\n"
    "steps, and hand the program to the robot through the screen: two patches of\n"
    "the window flash black and white while the robot's light sensors rest on\n"
    "them. The editor also lists the program as Japanese text, simulates the run\n"
    "on a virtual track and keeps programs in fixed 739-byte files.\n"
    ".\n"
    "kerumina-cli lists, checks and simulates program files without a display.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the executables link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the editor loads without linking it: Qt's platform plugins and a
# Japanese font for every caption. (Qt's SVG plugins come with libqt6svg6,
# which the editor links.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic")
# Qt's own texts in Japanese, the native Wayland platform, and Noto Sans CJK
# for the Chinese characters of the file messages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, fonts-noto-cjk")

# The changelog beside the copyright file, stamped with the package's
# version. The version has no Debian revision (it is the one --version
# prints), so this is a native package, whose changelog is changelog.gz.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog @ONLY)

include(CPack)
