# SPDX-License-Identifier: GPL-3.0-or-later
# The window's Print command on a real CUPS queue (a private daemon started by the script).
# The script exits 77 when the machine cannot run it (no root for cupsd, no CUPS installed).
add_test(NAME window_cups_queue
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-cups.sh $<TARGET_FILE:main_tests>)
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
