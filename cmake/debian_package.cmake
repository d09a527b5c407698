# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the same build: cmake --build build/release --target
# package writes ostrivel_<version>-<revision>_<arch>.deb into the build folder.
set(OSTRIVEL_HOMEPAGE "https://github.com/ostrivel/ostrivel")
set(OSTRIVEL_MAINTAINER "Ostrivel Developers <ostrivel-devel@users.noreply.github.com>")

# Only the package carries the Debian changelog: it tells the package's revisions, and an
# install with cmake --install into /usr/local is no package.
set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${debian_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${debian_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog})
install(FILES ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian
        EXCLUDE_FROM_ALL)
# The lintian tags the package keeps, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ostrivel COMPONENT debian
        EXCLUDE_FROM_ALL)

# After strip, what dh_strip also removes: the compilers' version notes, of no use at run time.
find_program(OBJCOPY objcopy REQUIRED)
foreach(program ostrivel ostrivel-print)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND ${OBJCOPY} --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrivel)
set(CPACK_PACKAGE_VENDOR "Ostrivel Developers")
set(CPACK_PACKAGE_CONTACT "${OSTRIVEL_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${OSTRIVEL_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print the listing of a directory tree")
# Debian shows the description on terminals of 80 columns: lines of at most 72 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Ostrivel prints the listing of a directory, and optionally of the whole
tree below it: a bold line for each directory, its files in sorted order
(short name, long name, size, date and time, attributes) in one, two or
four columns, a bold subtotal, a heading on every page and a grand total
at the end.

The window program, ostrivel, chooses the directory, the file pattern,
the fields, the order and the font, and prints on a CUPS printer or into
a PDF file. The ostrivel-print command prints the same listings from the
command line, for scripts, cron jobs and machines without a display, and
completes its options in bash.")
# Everything into one package: the programs and data, and the package's own changelog.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OSTRIVEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps. Qt loads the SVG reader of the
# window's icons as a plug-in, which no link names, so that one is written here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Arial's metric-compatible stand-ins, the default printing font where Arial is missing; and a
# face for the characters no other installed face has, which would print as U+FFFD: Unifont holds
# 83,419 code points (every script of the Basic Multilingual Plane, CJK and Hangul included, and
# much above it) in 14 MB installed, as embeddable outlines, against 34,329 in 43 MB for
# fonts-noto-core (no CJK), 44,810 in 93 MB for fonts-noto-cjk, 39,826 in 7.5 MB for
# fonts-droid-fallback (mostly CJK) and 9,666 in 6.7 MB for fonts-freefont-ttf. Its glyphs are
# drawn on a pixel grid, so it serves as the last resort, where nothing else would show.
# Qt's own catalogues translate the print, file and message dialogs the window opens: 13.4 MB
# installed for every language Qt has (qtbase_de.qm alone is 213 KB); without them those dialogs
# stay English in a German or French window, which still works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation2 | fonts-croscore, fonts-unifont, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The source tarball: ostrivel-VERSION.tar.gz, the tree under ostrivel-VERSION/.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ostrivel-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build/" "/build-[^/]*/" "/\\\\.cache/")

# What CPack reads for each package it makes: the date of the build's files (see
# reproducible.cmake) unless the environment gives one, and for the source tarball no install
# prefix, so that its tree stands at the top of ostrivel-VERSION/.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/cpack_options.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "@OSTRIVEL_SOURCE_DATE_EPOCH@" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "@OSTRIVEL_SOURCE_DATE_EPOCH@")
endif()
if(CPACK_GENERATOR STREQUAL "TGZ")
    set(CPACK_PACKAGING_INSTALL_PREFIX "")
    set(CPACK_SET_DESTDIR OFF)
endif()
]])
include(CPack)
