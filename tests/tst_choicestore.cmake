# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_choicestore SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_choicestore.cpp
                   LIBS lumivaneform)
