# `cpack -G DEB` (or `make package`): build/lumivane_<version>_<arch>.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvalle")
set(CPACK_PACKAGE_CONTACT "Orvalle Free Lumivane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write coloured scroll bar styles for web pages")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvalle Free Lumivane is a small utility for web page authors. Pick a scroll bar look \
(Basic, Flat or Shadow) and its colours; the program writes the matching style block, previews \
it live in an embedded HTML view whose own scroll bars take those colours, and copies the text \
to the clipboard. `lumivane --print` writes the same text for build scripts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lumivane)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: the fonts the layout was designed for and Qt's X11 and
# offscreen platform plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
