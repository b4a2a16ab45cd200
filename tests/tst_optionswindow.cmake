# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_optionswindow SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_optionswindow.cpp LIBS lumivaneform)
