# The Debian package: `cpack -G DEB` in the build folder. Library dependencies are derived from the
# program with dpkg-shlibdeps; what it starts or reads at run time is listed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbo-gmouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The ORBO_GMouse developers <dev@orbo-gmouse.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set up a USB gaming mouse and play its macros")
# The synopsis is the summary above; this is the extended description (CPack indents it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "ORBO_GMouse configures a USB gaming mouse: seven remappable buttons (media
keys, programs, macros), six DPI levels with a colour each, lighting and
rapid fire, five profiles, and a macro recorder and editor. A profile also
sets the desktop's pointer speed and wheel scroll lines, and can be applied
from a login script with --apply.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORBO_WEB_PAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libglib2.0-bin, gsettings-desktop-schemas, fonts-inconsolata, fonts-ipafont-gothic | fonts-noto-cjk, rtkit, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm
  ${CMAKE_CURRENT_SOURCE_DIR}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
