# SPDX-License-Identifier: MIT
# The pane's layout against headless Chromium (Debian's chromium package), with Wine's fonts.
find_package(litehtml REQUIRED CONFIG)
lumivane_add_qtest(tst_browserlayout
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_browserlayout.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/browser/PageBoxes.h
            ${CMAKE_CURRENT_SOURCE_DIR}/browser/PageBoxes.cpp
    LIBS htmlview preview stylegen litehtml-shared)
target_include_directories(tst_browserlayout PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/browser)
target_compile_definitions(tst_browserlayout PRIVATE
    CHROMIUM_HARNESS="${CMAKE_CURRENT_SOURCE_DIR}/browser/chromium.py"
    BROWSER_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/browser/fixtures")
set_tests_properties(tst_browserlayout PROPERTIES LABELS browser)
