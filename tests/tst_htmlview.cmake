lumivane_add_qtest(tst_htmlview
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_htmlview.cpp
    LIBS htmlview)
target_compile_definitions(tst_htmlview PRIVATE
    HTMLVIEW_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/htmlview")
