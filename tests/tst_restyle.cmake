# SPDX-License-Identifier: MIT
# A change of the bars' colours keeps the page: both ways draw the same pixels.
lumivane_add_qtest(tst_restyle
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_restyle.cpp
    LIBS htmlview preview stylegen)
