# SPDX-License-Identifier: MIT
# The modern style text in headless Chromium and in the pane, side by side: modern_render drives
# the main window and pictures its pane; the script renders the same page files in Chromium.
qt_add_executable(modern_render ${CMAKE_CURRENT_SOURCE_DIR}/modern_render.cpp)
target_link_libraries(modern_render PRIVATE lumivaneform Qt6::Test)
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
# The comparison must see a wrong bevel colour and a misplaced glyph.
foreach(fault bevel glyph)
    add_test(NAME browser_classic_sees_${fault}
             COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/classic_chromium.py
                     --tool $<TARGET_FILE:modern_render> --break ${fault})
    lumivane_test_environment(browser_classic_sees_${fault})
    set_tests_properties(browser_classic_sees_${fault} PROPERTIES TIMEOUT 300 LABELS browser)
endforeach()

# The options only the WebKit bar carries (thumb radius, hover and pressed colours), plain modern
# and "Classic 3-D", at rest, hovered and held: Chromium's pixels against the pane's. The
# comparison must see a spoiled hover colour, pressed colour and radius.
add_test(NAME browser_options_states
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/options_states_chromium.py
                 --tool $<TARGET_FILE:modern_render>)
lumivane_test_environment(browser_options_states)
set_tests_properties(browser_options_states PROPERTIES TIMEOUT 300 LABELS browser)
foreach(fault hover pressed radius)
    add_test(NAME browser_options_sees_${fault}
             COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/browser/options_states_chromium.py
                     --tool $<TARGET_FILE:modern_render> --break ${fault})
    lumivane_test_environment(browser_options_sees_${fault})
    set_tests_properties(browser_options_sees_${fault} PROPERTIES TIMEOUT 300 LABELS browser)
endforeach()
