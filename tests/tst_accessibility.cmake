# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_accessibility SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_accessibility.cpp LIBS lumivaneform)
