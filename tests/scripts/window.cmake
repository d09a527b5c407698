# The window's Print command on a real CUPS queue (a private daemon started by the script).
# The script exits 77 when the machine cannot run it (no root for cupsd, no CUPS installed).
if(TARGET main_tests)
    add_test(NAME window_cups_queue
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-cups.sh
                     $<TARGET_FILE:main_tests>)
    set_tests_properties(window_cups_queue PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC"
        SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# What cmake --install puts in place for a desktop.
if(TARGET ostrivel)
    add_test(NAME window_install
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-install.sh ${CMAKE_BINARY_DIR}
                     ${CMAKE_INSTALL_PREFIX})
    set_tests_properties(window_install PROPERTIES TIMEOUT 120)
endif()

# The window on a real X server: started under Xvfb, it paints itself into a PNG.
if(TARGET ostrivel-screenshot)
    add_test(NAME window_screenshot
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window-screenshot.sh
                     $<TARGET_FILE:ostrivel-screenshot>)
    set_tests_properties(window_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
