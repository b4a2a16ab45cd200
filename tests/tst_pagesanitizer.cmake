# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_pagesanitizer
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_pagesanitizer.cpp
    LIBS pagesanitizer)
