# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion against the program it completes (both builds: it is quick), and the
# Debian packages built from the source tarball and checked whole (the optimised build only:
# dpkg-buildpackage builds the programs afresh, a minute or two).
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
                     ${PROJECT_VERSION} ${OSTRIVEL_DATADIR_FROM_BINDIR})
    set_tests_properties(debian_package PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;LANGUAGE=;TZ=UTC" TIMEOUT 1200)
endif()

add_test(NAME licence_lines
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/licence-lines.sh ${PROJECT_SOURCE_DIR})
add_test(NAME reuse_lint
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/reuse-lint.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(reuse_lint PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The zsh and fish completions, as written from the option table in this build, in real shells.
if(TARGET ostrivel-print)
    add_test(NAME cli_shell_completion
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/cli-shell-completion.sh
                     $<TARGET_FILE:ostrivel-print>
                     ${CMAKE_BINARY_DIR}/cli/ostrivel-print.zsh ${CMAKE_BINARY_DIR}/cli/ostrivel-print.fish)
    set_tests_properties(cli_shell_completion PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC" SKIP_RETURN_CODE 77
        TIMEOUT 300)
endif()
