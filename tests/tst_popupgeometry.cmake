# SPDX-License-Identifier: MIT
# The drop-down's placement and keyboard moves as plain functions: no window, no screen.
lumivane_add_qtest(tst_popupgeometry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_popupgeometry.cpp
    LIBS colorpicker)
