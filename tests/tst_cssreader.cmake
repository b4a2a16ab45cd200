# SPDX-License-Identifier: MIT
# The one CSS reader of the bars: tokens, rules, and the WebKit rules read from them.
lumivane_add_qtest(tst_cssreader
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_cssreader.cpp
    LIBS scrollbarlook cssreader)
target_compile_definitions(tst_cssreader PRIVATE
    BROWSER_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/browser/fixtures")
