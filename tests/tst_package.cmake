# The Debian package, built and tried as a user would: see package/package.sh.
add_test(NAME package
         COMMAND xvfb-run -a -s "-screen 0 1280x1024x24"
                 ${CMAKE_CURRENT_SOURCE_DIR}/package/package.sh
                 ${CMAKE_BINARY_DIR}/CPackConfig.cmake $<TARGET_FILE:lumivane> ${PROJECT_VERSION}
                 ${PROJECT_SOURCE_DIR})
set_tests_properties(package PROPERTIES TIMEOUT 300 RESOURCE_LOCK xserver LABELS e2e)
