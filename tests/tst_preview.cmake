# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_preview SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_preview.cpp LIBS preview pagefile stylegen)
