# SPDX-License-Identifier: GPL-3.0-or-later
# The window's Print command on a real CUPS queue (a private daemon started by the script).
# The script exits 77 when the machine cannot run it (no root for cupsd, no CUPS installed).
add_test(NAME window_cups_queue
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-cups.sh $<TARGET_FILE:window_tests>)
set_tests_properties(window_cups_queue PROPERTIES ENVIRONMENT "${ostrivel_test_environment}"
                                                  SKIP_RETURN_CODE 77 TIMEOUT 300)

# What cmake --install puts in place for a desktop.
add_test(NAME window_install
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-install.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_INSTALL_PREFIX})
set_tests_properties(window_install PROPERTIES ENVIRONMENT "XDG_RUNTIME_DIR=${ostrivel_test_runtime}"
                                                TIMEOUT 120)

# The window on a real X server: started under Xvfb, it paints itself into a PNG.
add_test(NAME window_screenshot
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-screenshot.sh
                 $<TARGET_FILE:ostrivel-screenshot> $<TARGET_FILE:ostrivel>
                 ${PROJECT_SOURCE_DIR}/app/io.github.ostrivel.Ostrivel.desktop)
set_tests_properties(window_screenshot PROPERTIES
    ENVIRONMENT "XDG_RUNTIME_DIR=${ostrivel_test_runtime}" SKIP_RETURN_CODE 77 TIMEOUT 120)

# --help and --version on a machine without a display.
add_test(NAME window_text_options
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-text-options.sh
                 $<TARGET_FILE:ostrivel>)
set_tests_properties(window_text_options PROPERTIES TIMEOUT 60)

# What a screen reader finds in the window through AT-SPI, on a private X server and D-Bus
# session; exits 77 where AT-SPI, D-Bus or Xvfb is missing.
add_test(NAME window_atspi
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-atspi.sh $<TARGET_FILE:ostrivel>)
set_tests_properties(window_atspi PROPERTIES
    ENVIRONMENT "XDG_RUNTIME_DIR=${ostrivel_test_runtime};LC_ALL=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 300)

# The catalogues are complete and up to date with the sources.
add_test(NAME translations_complete
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/translations-complete.sh
                 $<TARGET_FILE:Qt6::lupdate> $<TARGET_FILE:Qt6::lrelease> ${PROJECT_SOURCE_DIR})
set_tests_properties(translations_complete PROPERTIES TIMEOUT 120)

# A print to a PDF file and an export, with the keyboard alone (xdotool on a private X server).
add_test(NAME window_keyboard
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-keyboard.sh $<TARGET_FILE:ostrivel>)
set_tests_properties(window_keyboard PROPERTIES
    ENVIRONMENT "XDG_RUNTIME_DIR=${ostrivel_test_runtime}" SKIP_RETURN_CODE 77 TIMEOUT 300)
