# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_htmlview
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_htmlview.cpp
    LIBS htmlview scrollbarstyle preview)
target_compile_definitions(tst_htmlview PRIVATE
    HTMLVIEW_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/htmlview")

# The page without a widget: document, container colour parsing, page file.
find_package(litehtml REQUIRED CONFIG)
lumivane_add_qtest(tst_htmldocument
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_htmldocument.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/browser/PageBoxes.h
            ${CMAKE_CURRENT_SOURCE_DIR}/browser/PageBoxes.cpp
    LIBS htmlview pagefile pagesanitizer preview litehtml-shared)
target_include_directories(tst_htmldocument PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/browser)
target_compile_definitions(tst_htmldocument PRIVATE
    HTMLVIEW_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/htmlview"
    BROWSER_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/browser/fixtures")

# What the full load keeps from page to page measures, draws and lays out as if it kept nothing.
lumivane_add_qtest(tst_fullload
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_fullload.cpp
    LIBS htmlview pagesanitizer preview litehtml-shared)
target_compile_definitions(tst_fullload PRIVATE
    HTMLVIEW_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/htmlview"
    FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus")
