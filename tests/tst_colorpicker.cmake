# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_colorpicker SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_colorpicker.cpp LIBS colorpicker)
# The same checks at a fractional scale factor, where drawing and hit testing part most easily.
add_test(NAME tst_colorpicker_scaled COMMAND tst_colorpicker)
lumivane_test_environment(tst_colorpicker_scaled QT_SCALE_FACTOR=1.5)
set_tests_properties(tst_colorpicker_scaled PROPERTIES TIMEOUT 300)
