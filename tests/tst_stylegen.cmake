# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_stylegen SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_stylegen.cpp LIBS stylegen)
