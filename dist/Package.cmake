# SPDX-License-Identifier: MIT
# `cpack -G DEB` (or `make package`): build/lumivane_<version>_<arch>.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvalle")
# Who answers for the package: packagers set this (-DLUMIVANE_MAINTAINER="Name <address>").
set(LUMIVANE_MAINTAINER "Orvalle Free Lumivane developers <lumivane@orvalle.org>"
    CACHE STRING "The Debian package's Maintainer, as Name <address>")
if(NOT LUMIVANE_MAINTAINER MATCHES "^[^<>@,]*[^<>@, ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
    message(FATAL_ERROR "LUMIVANE_MAINTAINER must read Name <address>, not: ${LUMIVANE_MAINTAINER}")
endif()
set(CPACK_PACKAGE_CONTACT "${LUMIVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMIVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write coloured scroll bar styles for web pages")
# Lines as they appear under the synopsis (at most 80 columns); an empty line is a paragraph break.
set(CPACK_PACKAGE_DESCRIPTION [[
Orvalle Free Lumivane is a small desktop utility for web page authors. Pick a
scroll bar look (Basic, Flat or Shadow) and up to five colours: the program
writes the matching style block for the head of a page, with the legacy
scrollbar-*-color properties, and on request the rules today's browsers
apply (the standard scrollbar-color property and WebKit's scroll bar
pseudo-elements).

The page is previewed live in an embedded HTML view whose own scroll bars take
those colours, and the text is shown in a window ready to copy to the
clipboard. The command lumivane --print writes the same text without a display,
for build scripts.]])
set(CPACK_PACKAGE_INSTALL_DIRECTORY lumivane)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# File times from SOURCE_DATE_EPOCH, which this sets when the caller did not.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
set(CPACK_LUMIVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: the fonts the layout was designed for and Qt's X11 and
# offscreen platform plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

include(CPack)
