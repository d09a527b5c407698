# SPDX-License-Identifier: GPL-3.0-or-later
# The date that every date in the build stands for, so that a build gives the same bytes at any
# time: SOURCE_DATE_EPOCH from the environment where it is set, else the time of the last commit
# of the sources (https://reproducible-builds.org/specs/source-date-epoch/). Qt's resource
# compiler takes it for the resources' dates, and CPack for the dates in the package. A tree
# without its history and without the variable builds with the files' own dates.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(OSTRIVEL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                        OUTPUT_VARIABLE OSTRIVEL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
    endif()
endif()
if(OSTRIVEL_SOURCE_DATE_EPOCH AND NOT OSTRIVEL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970: ${OSTRIVEL_SOURCE_DATE_EPOCH}")
endif()

# The resource compiler, run with that date (ostrivel_dated_resources gives a target it).
get_target_property(ostrivel_rcc Qt6::rcc LOCATION)
if(OSTRIVEL_SOURCE_DATE_EPOCH)
    set(ostrivel_dated_rcc ${CMAKE_BINARY_DIR}/rcc-dated)
    file(CONFIGURE OUTPUT ${ostrivel_dated_rcc} CONTENT
         "#!/bin/sh\nSOURCE_DATE_EPOCH=${OSTRIVEL_SOURCE_DATE_EPOCH} exec '${ostrivel_rcc}' \"$@\"\n")
    file(CHMOD ${ostrivel_dated_rcc} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
else()
    set(ostrivel_dated_rcc ${ostrivel_rcc})
endif()
function(ostrivel_dated_resources target)
    set_target_properties(${target} PROPERTIES AUTORCC_EXECUTABLE ${ostrivel_dated_rcc})
endfunction()
