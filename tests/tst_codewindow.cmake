# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_codewindow SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_codewindow.cpp LIBS codewindow stylegen)
# The code window's text at the screen scales users set: each a run of its own, Qt's scale being
# fixed at start.
foreach(scale 1.25 1.5 2)
    string(REPLACE "." "_" suffix ${scale})
    add_test(NAME tst_codewindow_scale_${suffix} COMMAND tst_codewindow textFollowsScreenScale)
    lumivane_test_environment(tst_codewindow_scale_${suffix} "QT_SCALE_FACTOR=${scale}")
endforeach()
