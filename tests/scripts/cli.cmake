# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests run as shell scripts: the print job on a real CUPS queue, and ostrivel-print.
# A script exits 77 when the machine cannot run it (no root for cupsd, no CUPS installed).
function(ostrivel_script_test name script)
    add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/${script} ${ARGN})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ostrivel_test_environment}"
                                            SKIP_RETURN_CODE 77 TIMEOUT 300)
endfunction()

ostrivel_script_test(print_job_queue print-job-queue.sh $<TARGET_FILE:print_tests>)

foreach(script options option-table paths printing errors listing output fonts sheets
               print-server environment exports export-browser
               queue-sheet queue-landscape languages)
    ostrivel_script_test(cli_${script} cli-${script}.sh $<TARGET_FILE:ostrivel-print>)
endforeach()
# A deep chain under a bound of 50 MiB: the walk keeps one path buffer, the PDF writer one page
# and the outline only the newest path with a length per open level. The sanitizers' shadow
# memory and speed allow a shallower chain without the bound.
if(OSTRIVEL_SANITIZE)
    ostrivel_script_test(cli_deep_tree cli-deep-tree.sh $<TARGET_FILE:ostrivel-print> 2000 0)
else()
    # 5,000 levels under 50 MB: a walk that kept each level's whole path would need some 170 MB
    # (its memory grows with the square of the depth). The printout grows with that square too,
    # every directory line being its whole path, so twice the depth would take four times as
    # long and catch nothing more.
    ostrivel_script_test(cli_deep_tree cli-deep-tree.sh $<TARGET_FILE:ostrivel-print> 5000 51200)
endif()
set_tests_properties(cli_deep_tree PROPERTIES TIMEOUT 600)
# One thread and many print the same listing, on real trees and through the latency file system;
# a stalled server, a cancel and a file swapped for a link are met while the latency file system's gate holds the listing.
foreach(script read-ahead stalled cancel targets)
    string(REPLACE "-" "_" name cli_${script})
    if(TARGET latency-fs)
        ostrivel_script_test(${name} cli-${script}.sh $<TARGET_FILE:ostrivel-print>
                             $<TARGET_FILE:latency-fs>)
    else()
        ostrivel_script_test(${name} cli-${script}.sh $<TARGET_FILE:ostrivel-print>)
    endif()
endforeach()
# An export onto a full disk, through the latency file system, whose log counts the folders read.
if(TARGET latency-fs)
    ostrivel_script_test(cli_export_full_disk cli-export-full-disk.sh
                         $<TARGET_FILE:ostrivel-print> $<TARGET_FILE:latency-fs>)
else()
    ostrivel_script_test(cli_export_full_disk cli-export-full-disk.sh $<TARGET_FILE:ostrivel-print>)
endif()
# The daemon's start-up and the trees take a few seconds.
set_tests_properties(cli_cancel PROPERTIES TIMEOUT 600)
# A folder that never answers: what a run leaves waiting in it comes to subreaper.py, which reaps
# it once the test has aborted the connection.
if(TARGET latency-fs)
    add_test(NAME cli_hung_share
        COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/support/subreaper.py
                bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/cli-hung-share.sh
                $<TARGET_FILE:ostrivel-print> $<TARGET_FILE:latency-fs>)
    set_tests_properties(cli_hung_share PROPERTIES ENVIRONMENT "${ostrivel_test_environment}"
                                                   SKIP_RETURN_CODE 77 TIMEOUT 300)
else()
    ostrivel_script_test(cli_hung_share cli-hung-share.sh $<TARGET_FILE:ostrivel-print>)
endif()
# The synthetic file system shows what it is meant to, and the listing lists it whole.
if(TARGET synth-fs)
    ostrivel_script_test(cli_synthetic_tree cli-synthetic-tree.sh $<TARGET_FILE:ostrivel-print>
                         $<TARGET_FILE:synth-fs>)
else()
    ostrivel_script_test(cli_synthetic_tree cli-synthetic-tree.sh $<TARGET_FILE:ostrivel-print>)
endif()
find_program(GROFF groff)
if(GROFF)
    add_test(NAME cli_man_page
        COMMAND sh -c "! ${GROFF} -man -ww -z ${PROJECT_SOURCE_DIR}/cli/ostrivel-print.1 2>&1 | grep ."
        )
endif()
