# SPDX-License-Identifier: GPL-3.0-or-later
# The date that every date in the build stands for, so that a build gives the same bytes at any
# time: SOURCE_DATE_EPOCH from the environment where it is set, else the date of the newest
# entry of debian/changelog, as dpkg-buildpackage takes it
# (https://reproducible-builds.org/docs/source-date-epoch/). The changelog travels with the
# sources, so a git checkout and the unpacked source tarball stand for the same date, with or
# without git. Qt's resource compiler takes it for the resources' dates.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(OSTRIVEL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog ostrivel_changelog_trailer
         REGEX "^ -- .*>  .+$" LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" ostrivel_changelog_date "${ostrivel_changelog_trailer}")
    execute_process(COMMAND date -u -d "${ostrivel_changelog_date}" +%s
                    OUTPUT_VARIABLE OSTRIVEL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE ostrivel_date_status)
    if(NOT ostrivel_date_status EQUAL 0)
        message(FATAL_ERROR "debian/changelog's newest entry has no date: ${ostrivel_changelog_trailer}")
    endif()
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
if(NOT OSTRIVEL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970: ${OSTRIVEL_SOURCE_DATE_EPOCH}")
endif()

# The resource compiler, run with that date (ostrivel_dated_resources gives a target it).
get_target_property(ostrivel_rcc Qt6::rcc LOCATION)
set(ostrivel_dated_rcc ${CMAKE_BINARY_DIR}/rcc-dated)
file(CONFIGURE OUTPUT ${ostrivel_dated_rcc} CONTENT
     "#!/bin/sh\nSOURCE_DATE_EPOCH=${OSTRIVEL_SOURCE_DATE_EPOCH} exec '${ostrivel_rcc}' \"$@\"\n")
file(CHMOD ${ostrivel_dated_rcc} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
function(ostrivel_dated_resources target)
    set_target_properties(${target} PROPERTIES AUTORCC_EXECUTABLE ${ostrivel_dated_rcc})
endfunction()
