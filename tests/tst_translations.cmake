# SPDX-License-Identifier: MIT
# Each language's windows, from the .qm files the build makes.
lumivane_add_qtest(tst_translations SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_translations.cpp
                   LIBS lumivaneform)
target_compile_definitions(tst_translations PRIVATE
    LUMIVANE_TRANSLATIONS_DIR="${CMAKE_BINARY_DIR}/translations")
add_dependencies(tst_translations lumivane_lrelease)

# The shipped .ts files are complete and current with the sources.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME translations_current
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/translations_current.py
                 $<TARGET_FILE:Qt6::lupdate> ${PROJECT_SOURCE_DIR} ${LUMIVANE_TS_FILES}
                 -- ${LUMIVANE_LUPDATE_ARGUMENTS})
