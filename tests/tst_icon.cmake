# SPDX-License-Identifier: MIT
find_package(Qt6 REQUIRED COMPONENTS Svg)
lumivane_add_qtest(tst_icon SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_icon.cpp
                   LIBS appicon toolkit Qt6::Svg)
target_compile_definitions(tst_icon PRIVATE LUMIVANE_ICON_DIR="${CMAKE_BINARY_DIR}/dist/icons")
add_dependencies(tst_icon lumivane-icon-files)
