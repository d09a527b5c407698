# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion against the program it completes (both builds: it is quick), and the
# Debian package built and checked whole (the optimised build only: the package is made from it,
# and CPack, strip and lintian take some twenty seconds).
if(TARGET ostrivel-print)
    add_test(NAME cli_completion
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/cli-completion.sh
                     $<TARGET_FILE:ostrivel-print>
                     ${PROJECT_SOURCE_DIR}/cli/ostrivel-print.bash-completion)
    set_tests_properties(cli_completion PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=;TZ=UTC" SKIP_RETURN_CODE 77
        TIMEOUT 120)
endif()

find_program(GROFF groff)
if(GROFF)
    add_test(NAME window_man_page
        COMMAND sh -c "! ${GROFF} -man -ww -z ${PROJECT_SOURCE_DIR}/app/ostrivel.1 2>&1 | grep .")
endif()

if(NOT OSTRIVEL_SANITIZE AND TARGET ostrivel AND TARGET ostrivel-print)
    add_test(NAME debian_package
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package.sh ${PROJECT_SOURCE_DIR}
                     ${CMAKE_BINARY_DIR}
                     ${PROJECT_VERSION} ${OSTRIVEL_DATADIR_FROM_BINDIR})
    set_tests_properties(debian_package PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;LANGUAGE=;TZ=UTC" TIMEOUT 300)
endif()

add_test(NAME licence_lines
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/licence-lines.sh ${PROJECT_SOURCE_DIR})
