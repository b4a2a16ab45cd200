# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_codewindow SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_codewindow.cpp LIBS codewindow stylegen)
