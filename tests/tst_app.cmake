# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_app SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_app.cpp LIBS lumivaneform)
