# SPDX-License-Identifier: MIT
# Read by cpack before it builds the package: unless the caller set SOURCE_DATE_EPOCH, the time of
# the sources' last commit (or, outside a git checkout, of the newest changelog entry) becomes
# every file's time in the package, so that the same tree always gives the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(lumivane_epoch "")
    find_program(lumivane_git git)
    if(lumivane_git)
        execute_process(
            COMMAND ${lumivane_git} -C ${CPACK_LUMIVANE_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE lumivane_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE lumivane_status ERROR_QUIET)
        if(NOT lumivane_status EQUAL 0)
            set(lumivane_epoch "")
        endif()
    endif()
    if(NOT lumivane_epoch MATCHES "^[0-9]+$")
        execute_process(
            COMMAND dpkg-parsechangelog -l ${CPACK_LUMIVANE_SOURCE_DIR}/CHANGELOG -STimestamp
            OUTPUT_VARIABLE lumivane_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${lumivane_epoch})
endif()
