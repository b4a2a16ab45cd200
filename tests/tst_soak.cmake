# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_soak SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_soak.cpp LIBS lumivaneform)
set_tests_properties(tst_soak PROPERTIES TIMEOUT 900)
