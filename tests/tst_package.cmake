# SPDX-License-Identifier: MIT
# The Debian package, built and tried as a user would: see package/package.sh.
# It starts an X server of its own for the steps that show windows only.
add_test(NAME package
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package/package.sh
                 ${CMAKE_BINARY_DIR}/CPackConfig.cmake $<TARGET_FILE:lumivane> ${PROJECT_VERSION}
                 ${PROJECT_SOURCE_DIR})
set_tests_properties(package PROPERTIES TIMEOUT 300 LABELS e2e)
