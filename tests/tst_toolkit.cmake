# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_toolkit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_toolkit.cpp LIBS toolkit preview)
