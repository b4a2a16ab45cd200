# SPDX-License-Identifier: MIT
# The modern style text in headless Chromium and in the pane, side by side: modern_render drives
# the main window and pictures its pane; the scripts render the same page files in Chromium, or
# show them in Firefox (see browser/firefox.py), and compare.
qt_add_executable(modern_render ${CMAKE_CURRENT_SOURCE_DIR}/modern_render.cpp)
target_link_libraries(modern_render PRIVATE lumivaneform commandline Qt6::Test)
# Any page in the pane at any size, drawn over a colour no page uses.
qt_add_executable(pane_render ${CMAKE_CURRENT_SOURCE_DIR}/pane_render.cpp)
target_link_libraries(pane_render PRIVATE htmlview preview Qt6::Test)

# lumivane_browser_test(NAME SCRIPT [FIREFOX] [TIMEOUT SECONDS] [ARGS ...]): the script run on
# modern_render's pictures. Firefox runs windowed, on a small X screen of the test's own, started
# by the same wrapper as the end-to-end tests' servers.
function(lumivane_browser_test name script)
    cmake_parse_arguments(ARG "FIREFOX" "TIMEOUT" "ARGS" ${ARGN})
    set(command python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/${script}
                --tool $<TARGET_FILE:modern_render> ${ARG_ARGS})
    if(ARG_FIREFOX)
        # The screen firefox.py asks for.
        set(command ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-x --screen 640x400x24 ${command})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_test(NAME ${name} COMMAND ${command})
    lumivane_test_environment(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS browser)
endfunction()

# A comparison script run with each of its --break faults, named <prefix>_<fault>: each run
# passes only when the comparison sees the fault.
function(lumivane_browser_fault_tests script prefix)
    foreach(fault ${ARGN})
        lumivane_browser_test(${prefix}_${fault} ${script} ARGS --break ${fault})
    endforeach()
endfunction()

lumivane_browser_test(browser_modern modern_chromium.py)

# "Classic 3-D": Chromium's bars pixel for pixel against the pane's, and Firefox's fallback.
lumivane_browser_test(browser_classic classic_chromium.py)
lumivane_browser_test(browser_classic_firefox classic_firefox.py FIREFOX TIMEOUT 600)
# The comparison must see a wrong bevel colour and a misplaced glyph.
lumivane_browser_fault_tests(classic_chromium.py browser_classic_sees bevel glyph)

# The options only the WebKit bar carries (thumb radius, hover and pressed colours), plain modern
# and "Classic 3-D", and the standard bar without them, at rest, hovered and held: Chromium's
# pixels against the pane's. The comparison must see a spoiled hover colour, pressed colour and
# radius, and a wrong held colour on the standard thumb.
lumivane_browser_test(browser_options_states options_states_chromium.py)
lumivane_browser_fault_tests(options_states_chromium.py browser_options_sees hover pressed radius
                             held)

# The modern options' bar width and scope: Chromium's bars pixel for pixel against the pane's,
# and Firefox's thin bar.
lumivane_browser_test(browser_options_width options_width_chromium.py)
# The comparison must see a wrong width.
lumivane_browser_fault_tests(options_width_chromium.py browser_options_width_sees width)
lumivane_browser_test(browser_options_width_firefox options_width_firefox.py FIREFOX TIMEOUT 600)

# What "Whole page" and "Page's own bars only" colour in Chromium and in Firefox: the page's bar
# and, for the whole page alone, a scrolling box inside it.
add_test(NAME browser_scope
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/scope_browsers.py
                 --program $<TARGET_FILE:lumivane> --engine chromium)
add_test(NAME browser_scope_firefox
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-x --screen 640x400x24
                 python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/scope_browsers.py
                 --program $<TARGET_FILE:lumivane> --engine firefox)
foreach(name browser_scope browser_scope_firefox)
    lumivane_test_environment(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS browser)
endforeach()

# The colour reader's table: Chromium must still draw each value as the table says.
add_test(NAME browser_css_colours
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/css_colours_chromium.py --check)
lumivane_test_environment(browser_css_colours)
set_tests_properties(browser_css_colours PROPERTIES TIMEOUT 300 LABELS browser)

# Pages written as web authors write scroll-bar CSS, the pane against Chromium at two sizes: the
# run prints the table for every page and fails when a page misses a check it is listed as passing.
lumivane_browser_test(browser_authors authors_chromium.py ARGS --expect
                      ${CMAKE_CURRENT_SOURCE_DIR}/browser/authors/passing.txt)

# The pages that follow the reader's colour scheme, shown to one who prefers dark: the pane asked
# for dark against Chromium with prefers-color-scheme: dark.
lumivane_browser_test(browser_authors_dark authors_chromium.py ARGS --dark --expect
                      ${CMAKE_CURRENT_SOURCE_DIR}/browser/authors/passing-dark.txt
                      body-only-rules.html both-scheme-blocks.html color-scheme-dark.html
                      color-scheme-light-dark.html light-dark-function.html prefers-dark-block.html)

# The web-platform-tests patterns for the root's bars: transparent bar colours draw as no bars,
# and scrollbar-width: none shows no bar while the page still scrolls.
lumivane_browser_test(browser_wpt_transparent wpt_scrollbars.py ARGS --case transparent)
lumivane_browser_test(browser_wpt_width_none wpt_scrollbars.py ARGS --case none)

# The authors' pages with the standard properties in Firefox: the thumb and track colours at sample
# points, against the pane's, for the pages listed as agreeing.
lumivane_browser_test(browser_authors_firefox authors_firefox.py FIREFOX TIMEOUT 900 ARGS --expect
                      ${CMAKE_CURRENT_SOURCE_DIR}/browser/authors/firefox-agree.txt)

# Bars of pages styled as authors style them today (see-through parts over the root's
# background, scrollbar-width on its own) and the "Classic 3-D" thumb at a sweep of pane sizes:
# Chromium's pixels against the pane's, no pane pixel left unpainted. The comparison must see a
# wrong background under see-through parts.
lumivane_browser_test(browser_bars bars_chromium.py)
add_dependencies(modern_render pane_render)
lumivane_browser_fault_tests(bars_chromium.py browser_bars_sees background)
# A page's layout in the pane's engine, element by element, as JSON (browser/layout_chromium.py).
find_package(litehtml REQUIRED CONFIG)
qt_add_executable(page_boxes ${CMAKE_CURRENT_SOURCE_DIR}/page_boxes.cpp
                  ${CMAKE_CURRENT_SOURCE_DIR}/browser/PageBoxes.h
                  ${CMAKE_CURRENT_SOURCE_DIR}/browser/PageBoxes.cpp)
target_include_directories(page_boxes PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/browser)
target_link_libraries(page_boxes PRIVATE htmlview preview toolkit litehtml-shared)
add_dependencies(modern_render page_boxes)
