# SPDX-License-Identifier: MIT
lumivane_add_qtest(tst_commandline SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_commandline.cpp
                   LIBS commandline lumivaneform)
target_compile_definitions(tst_commandline PRIVATE
    LUMIVANE_PROGRAM="$<TARGET_FILE:lumivane>" LUMIVANE_VERSION="${PROJECT_VERSION}"
    LUMIVANE_MANUAL="${CMAKE_BINARY_DIR}/dist/lumivane.1")
add_dependencies(tst_commandline lumivane lumivane-manual)
