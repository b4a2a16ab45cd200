# SPDX-License-Identifier: MIT
# The modern style text in headless Chromium and in the pane, side by side: modern_render drives
# the main window and pictures its pane; the script renders the same page files in Chromium.
qt_add_executable(modern_render ${CMAKE_CURRENT_SOURCE_DIR}/modern_render.cpp)
target_link_libraries(modern_render PRIVATE lumivaneform commandline Qt6::Test)
add_test(NAME browser_modern
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/modern_chromium.py
                 --tool $<TARGET_FILE:modern_render>)
lumivane_test_environment(browser_modern)
set_tests_properties(browser_modern PROPERTIES TIMEOUT 300 LABELS browser)

# "Classic 3-D": Chromium's bars pixel for pixel against the pane's, and Firefox's fallback.
add_test(NAME browser_classic
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/classic_chromium.py
                 --tool $<TARGET_FILE:modern_render>)
lumivane_test_environment(browser_classic)
set_tests_properties(browser_classic PROPERTIES TIMEOUT 300 LABELS browser)
add_test(NAME browser_classic_firefox
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/classic_firefox.py
                 --tool $<TARGET_FILE:modern_render>)
lumivane_test_environment(browser_classic_firefox)
set_tests_properties(browser_classic_firefox PROPERTIES TIMEOUT 600 LABELS browser)
# A comparison script run with each of its --break faults, named <prefix>_<fault>: each run
# passes only when the comparison sees the fault.
function(lumivane_browser_fault_tests script prefix)
    foreach(fault ${ARGN})
        add_test(NAME ${prefix}_${fault}
                 COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/${script}
                         --tool $<TARGET_FILE:modern_render> --break ${fault})
        lumivane_test_environment(${prefix}_${fault})
        set_tests_properties(${prefix}_${fault} PROPERTIES TIMEOUT 300 LABELS browser)
    endforeach()
endfunction()
# The comparison must see a wrong bevel colour and a misplaced glyph.
lumivane_browser_fault_tests(classic_chromium.py browser_classic_sees bevel glyph)

# The options only the WebKit bar carries (thumb radius, hover and pressed colours), plain modern
# and "Classic 3-D", and the standard bar without them, at rest, hovered and held: Chromium's
# pixels against the pane's. The comparison must see a spoiled hover colour, pressed colour and
# radius, and a wrong held colour on the standard thumb.
add_test(NAME browser_options_states
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/options_states_chromium.py
                 --tool $<TARGET_FILE:modern_render>)
lumivane_test_environment(browser_options_states)
set_tests_properties(browser_options_states PROPERTIES TIMEOUT 300 LABELS browser)
lumivane_browser_fault_tests(options_states_chromium.py browser_options_sees hover pressed radius
                             held)

# The modern options' bar width and scope: Chromium's bars pixel for pixel against the pane's,
# and Firefox's thin bar.
add_test(NAME browser_options_width
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/options_width_chromium.py
                 --tool $<TARGET_FILE:modern_render>)
lumivane_test_environment(browser_options_width)
set_tests_properties(browser_options_width PROPERTIES TIMEOUT 300 LABELS browser)
# The comparison must see a wrong width.
lumivane_browser_fault_tests(options_width_chromium.py browser_options_width_sees width)
add_test(NAME browser_options_width_firefox
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/options_width_firefox.py
                 --tool $<TARGET_FILE:modern_render>)
lumivane_test_environment(browser_options_width_firefox)
set_tests_properties(browser_options_width_firefox PROPERTIES TIMEOUT 600 LABELS browser)
