lumivane_add_qtest(tst_colorpicker SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_colorpicker.cpp LIBS colorpicker)
# The same checks at a fractional scale factor, where drawing and hit testing part most easily.
add_test(NAME tst_colorpicker_scaled COMMAND tst_colorpicker)
set_tests_properties(tst_colorpicker_scaled PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1.5;${LUMIVANE_SANITIZER_ENV}"
    TIMEOUT 300)
