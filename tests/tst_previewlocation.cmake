# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_previewlocation SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_previewlocation.cpp
                   LIBS preview)
