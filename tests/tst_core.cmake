# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_core.cpp LIBS colorcore)
# The colour core and the text generator are meant to need no GUI: neither test program may load
# Qt's GUI or widget libraries.
add_test(NAME core_links_no_gui
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/links-no-gui $<TARGET_FILE:tst_core>
                 $<TARGET_FILE:tst_stylegen>)
